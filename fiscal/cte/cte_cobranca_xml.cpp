// Billing (cobr) and substitution (infCteSub) groups: writing and reading. The normal CT-e and the CT-e OS
// carry them inside infCTeNorm, the simplified CT-e directly in infCte.

#include "fiscal/cte/campos_cobranca.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/conversao_legada.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace fb = talvex::cte::campos;
using talvex::dfe::GrupoWriter;

// Writes an access key as its digits alone, so a key typed with blanks or punctuation is written
// without them. A key that fails the check is still written and only adds an alert, so generation
// goes on. An empty key raises no alert here.
void TCTeXmlWriter::gerarChave(GrupoWriter& g, const talvex::dfe::Campo& c, const QString& chave,
                               const QString& descricao) {
    const QString digitos = talvex::dfe::onlyDigits(chave);
    g.campo(c, digitos);
    if (!digitos.isEmpty() && !RUVeDFeUtil::ValidarChave(digitos))
        wAlerta(c.idTexto(), c.tagTexto(), descricao, talvex::dfe::conteudoInvalido());
}

// Returns null when there is neither invoice data nor a duplicate, so that no empty cobr element
// is made.
TCTeXmlWriter::Node TCTeXmlWriter::GerarCobr(const TCobr& cobr) {
    const TFat& fat = *cobr.fat;
    // One filled field is enough for the fat group, and then all four fields go to the writer. A
    // number made only of blanks counts as empty, and an amount counts only above zero. With a
    // blank number, zero amounts and two duplicates, cobr holds two dup elements and no fat.
    const bool comFatura = !fat.nFat.trimmed().isEmpty() || fat.vOrig > Currency() ||
                           fat.vDesc > Currency() || fat.vLiq > Currency();
    if (!comFatura && cobr.dup->Count() == 0)
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("cobr"));
    if (comFatura) {
        GrupoWriter f(*this, QStringLiteral("fat"));
        f.campo(fb::fat::nFat, fat.nFat);
        f.campo(fb::fat::vOrig, fat.vOrig);
        f.campo(fb::fat::vDesc, fat.vDesc);
        f.campo(fb::fat::vLiq, fat.vLiq);
        g.anexar(f.fechar());
    }
    // Duplicates have no limit.
    for (int i = 0; i < cobr.dup->Count(); ++i) {
        const TDupCollectionItem& d = *(*cobr.dup)[i];
        GrupoWriter item(*this, QStringLiteral("dup"));
        item.campo(fb::dup::nDup, d.nDup);
        // Only the calendar date is written. LerCobr gives it back at midnight, so a time of day
        // in dVenc does not survive a write and a read.
        item.campo(fb::dup::dVenc, QVariant(d.dVenc.date()));
        item.campo(fb::dup::vDup, d.vDup);
        g.anexar(item.fechar());
    }
    return g.fechar();
}

// Writes exactly one of three references, in order of precedence: the NF-e key, the refNF group,
// the CT-e key. The refNF group is chosen by its CNPJCPF alone: with a number and a value but no
// CNPJCPF it is passed over, and refCte is written from whatever it holds, even nothing.
TCTeXmlWriter::Node TCTeXmlWriter::GerarTomaICMS(const TTomaICMS& t) {
    GrupoWriter g(*this, QStringLiteral("tomaICMS"));
    if (!t.refNFe.trimmed().isEmpty()) {
        gerarChave(g, fb::tomaICMS::refNFe, t.refNFe);
    } else if (!t.refNF->CNPJCPF.trimmed().isEmpty()) {
        namespace f = fb::refNF;
        const TRefNF& r = *t.refNF;
        GrupoWriter nf(*this, QStringLiteral("refNF"));
        nf.anexar(AddNodeCNPJCPF(f::CNPJ, f::CPF, r.CNPJCPF, true, true));
        nf.campo(f::mod, r.modelo);
        nf.campo(f::serie, r.serie);
        nf.campo(f::subserie, r.subserie);
        nf.campo(f::nro, r.nro);
        nf.campo(f::valor, r.valor);
        nf.campo(f::dEmi, QVariant(r.dEmi.date()));
        g.anexar(nf.fechar());
    } else {
        gerarChave(g, fb::tomaICMS::refCte, t.refCte);
    }
    return g.fechar();
}

// Depends on the document being written as well as on its argument: unless FCTe is of one of the
// two substitution types the result is null, however full the group is.
TCTeXmlWriter::Node TCTeXmlWriter::GerarInfCteSub(const TInfCteSub& s) {
    const TCTeTipoCTe tipo = FCTe->ide->tpCTe;
    if (tipo != TCTeTipoCTe::tcSubstituto && tipo != TCTeTipoCTe::tcSubstCTeSimpl)
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("infCteSub"));
    gerarChave(g, fb::infCteSub::chCte, s.chCte);
    // The versions are compared exactly. At 300 the annulment key stands directly in infCteSub, at
    // 200 inside tomaNaoICMS, and at another version, such as 400, neither it nor tomaICMS is
    // written.
    if (FVersao == 300) {
        if (s.refCteAnu.trimmed().isEmpty())
            g.anexar(GerarTomaICMS(*s.tomaICMS));
        else
            gerarChave(g, fb::infCteSub::refCteAnu, s.refCteAnu);
    } else if (FVersao == 200) {
        // This layout takes the key from tomaNaoICMS, not from s.refCteAnu; a key set only in the
        // other field leads to the tomaICMS group instead.
        if (s.tomaNaoICMS->refCteAnu.trimmed().isEmpty()) {
            g.anexar(GerarTomaICMS(*s.tomaICMS));
        } else {
            GrupoWriter nao(*this, QStringLiteral("tomaNaoICMS"));
            gerarChave(nao, fb::tomaNaoICMS::refCteAnu, s.tomaNaoICMS->refCteAnu);
            g.anexar(nao.fechar());
        }
    }
    // The element appears only for yes; a no is expressed by leaving it out.
    if (FVersao >= 300 && s.indAlteraToma == TIndicador::tiSim)
        g.campo(fb::infCteSub::indAlteraToma, QStringLiteral("1"));
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::filho;
using talvex::dfe::filhos;
using talvex::dfe::texto;

// Without a cobr node the object keeps what it had, duplicates included. A cobr without fat
// likewise leaves the earlier invoice fields in place, so a caller that reuses an object must
// reset it first.
void TCTeXmlReader::LerCobr(const TRUVeXmlNode* ANode, TCobr& cobr) {
    if (!ANode)
        return;
    if (const TRUVeXmlNode* f = filho(ANode, "fat")) {
        cobr.fat->nFat = texto(f, fb::fat::nFat);
        cobr.fat->vOrig = L::valor(f, fb::fat::vOrig);
        cobr.fat->vDesc = L::valor(f, fb::fat::vDesc);
        cobr.fat->vLiq = L::valor(f, fb::fat::vLiq);
    }
    // New() adds to the list, so without this a second reading of three duplicates would leave
    // six.
    cobr.dup->Clear();
    for (const TRUVeXmlNode* d : filhos(ANode, "dup")) {
        TDupCollectionItem* item = cobr.dup->New();
        item->nDup = texto(d, fb::dup::nDup);
        const QDate venc = L::data(d, fb::dup::dVenc);
        item->dVenc = venc.isValid() ? QDateTime(venc, QTime(0, 0)) : QDateTime();
        item->vDup = L::valor(d, fb::dup::vDup);
    }
}

// Reads both layouts without looking at the version: each annulment key goes to the field that
// GerarInfCteSub consults for that layout.
void TCTeXmlReader::LerInfCteSub(const TRUVeXmlNode* ANode, TInfCteSub& s) {
    if (!ANode)
        return;
    s.chCte = texto(ANode, fb::infCteSub::chCte);
    s.refCteAnu = texto(ANode, fb::infCteSub::refCteAnu);
    L::codigo(ANode, fb::infCteSub::indAlteraToma, RUVeDFeConversao::StrToTIndicador, s.indAlteraToma);
    if (const TRUVeXmlNode* t = filho(ANode, "tomaICMS")) {
        s.tomaICMS->refNFe = texto(t, fb::tomaICMS::refNFe);
        s.tomaICMS->refCte = texto(t, fb::tomaICMS::refCte);
        if (const TRUVeXmlNode* nf = filho(t, "refNF")) {
            namespace f = fb::refNF;
            TRefNF& r = *s.tomaICMS->refNF;
            // CNPJ and CPF share one field, the same one GerarTomaICMS tests, so a refNF read with
            // either of them is chosen again on writing unless an NF-e key is also present.
            r.CNPJCPF = talvex::dfe::cnpjCpf(nf, f::CNPJ, f::CPF);
            r.modelo = texto(nf, f::mod);
            r.serie = talvex::dfe::inteiro(nf, f::serie);
            r.subserie = talvex::dfe::inteiro(nf, f::subserie);
            r.nro = talvex::dfe::inteiro(nf, f::nro);
            r.valor = L::valor(nf, f::valor);
            const QDate d = L::data(nf, f::dEmi);
            r.dEmi = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
        }
    }
    if (const TRUVeXmlNode* n = filho(ANode, "tomaNaoICMS"))
        s.tomaNaoICMS->refCteAnu = texto(n, fb::tomaNaoICMS::refCteAnu);
}

} // namespace RUVeCTe
