// The groups that close infCte: complemented keys (infCteComp), the annulled key (infCteAnu), the authorised
// downloaders (autXML) and the technical responsible (infRespTec): writing and reading.

#include "fiscal/cte/campos_fechamento.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_reader.h"
#include "fiscal/cte/cte_writer.h"
#include "fiscal/dfe/modelo_grupos_xml.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace fc = talvex::cte::campos;
using talvex::dfe::GrupoWriter;
namespace U = RUVeDFeUtil;

// Yields nodes just for a complementary CT-e; for other types the result is empty whatever keys
// are filled in. Below layout 4.00 the single key of infCteComp is used and one node comes out
// even if that key is empty. From 4.00 on the list infCteComp10 is used instead, one node per key,
// and an empty list gives none.
TCTeXmlWriter::Nodes TCTeXmlWriter::GerarInfCteComp() {
    Nodes r;
    if (FCTe->ide->tpCTe != TCTeTipoCTe::tcComplemento)
        return r;
    const QString descricaoChave = QStringLiteral("Chave de acesso das NF-e referenciadas");
    if (FVersao < 400) {
        const talvex::dfe::Campo& c = FVersao == 200 ? fc::infCteComp::chave : fc::infCteComp::chCTe;
        const QString chave = talvex::dfe::onlyDigits(FCTe->infCteComp->chave);
        GrupoWriter g(*this, QStringLiteral("infCteComp"));
        g.campo(c, chave);
        // An invalid key is reported, not dropped: the field has already been written. An empty
        // key skips this check, so its absence is left to the field descriptor.
        if (!chave.isEmpty() && !U::ValidarChave(chave))
            wAlerta(c.idTexto(), QStringLiteral("chave"), descricaoChave, talvex::dfe::conteudoInvalido());
        r.push_back(g.fechar());
        return r;
    }
    const TInfCteCompCollection& l = *FCTe->infCteComp10;
    const talvex::dfe::Campo& c = fc::infCteComp::chCTe400;
    for (int i = 0; i < l.Count(); ++i) {
        const QString chave = talvex::dfe::onlyDigits(l[i]->chCTe);
        GrupoWriter g(*this, QStringLiteral("infCteComp"));
        g.campo(c, chave);
        if (!chave.isEmpty() && !U::ValidarChave(chave))
            wAlerta(c.idTexto(), c.tagTexto(), descricaoChave, talvex::dfe::conteudoInvalido());
        r.push_back(g.fechar());
    }
    // The count is compared after all nodes exist, so an eleventh key is still in the result when
    // limite sees 11 against 10.
    limite(l.Count(), 10, "#382", "infCteComp");
    return r;
}

// Belongs to an annulment CT-e alone; for the other types the null result leaves the group out
// even when infCteAnu is filled.
TCTeXmlWriter::Node TCTeXmlWriter::GerarInfCteAnu() {
    if (FCTe->ide->tpCTe != TCTeTipoCTe::tcAnulacao)
        return nullptr;
    const TInfCteAnu& a = *FCTe->infCteAnu;
    const QString chave = talvex::dfe::onlyDigits(a.chCTe);
    GrupoWriter g(*this, QStringLiteral("infCteAnu"));
    g.campo(fc::infCteAnu::chCte, chave);
    if (!chave.isEmpty() && !U::ValidarChave(chave))
        wAlerta(fc::infCteAnu::chCte.idTexto(), fc::infCteAnu::chCte.tagTexto(),
                QStringLiteral("Chave de acesso das NF-e referenciadas"), talvex::dfe::conteudoInvalido());
    g.campo(fc::infCteAnu::dEmi, QVariant(a.dEmi.date()));
    return g.fechar();
}

TCTeXmlWriter::Nodes TCTeXmlWriter::GerarAutXML() {
    Nodes r;
    const TautXMLCollection& l = *FCTe->autXML;
    for (int i = 0; i < l.Count(); ++i) {
        GrupoWriter g(*this, QStringLiteral("autXML"));
        // Each entry holds one number, written under the CNPJ or the CPF tag, so a downloader
        // cannot carry both.
        g.anexar(AddNodeCNPJCPF(fc::autXML::CNPJ, fc::autXML::CPF, l[i]->CNPJCPF, true, true));
        r.push_back(g.fechar());
    }
    limite(l.Count(), 10, "F01", "autXML");
    return r;
}

TCTeXmlWriter::Node TCTeXmlWriter::GerarInfRespTec() {
    const TinfRespTec& t = *FCTe->infRespTec;
    // The CNPJ decides whether the group exists: without it, contact, e-mail and phone are
    // discarded as well.
    if (t.CNPJ.isEmpty())
        return nullptr;
    namespace f = fc::infRespTec;
    // FChave must already hold this document's key when this runs, since it goes into the hash.
    // The descriptors are passed by position, in the same order LerInfRespTec uses.
    GrupoWriter g(*this, QStringLiteral("infRespTec"));
    // The code's hash is made with this run's key.
    talvex::dfe::escreverRespTec(g, {f::CNPJ, f::xContato, f::email, f::fone, f::idCSRT, f::hashCSRT}, t.CNPJ,
                                 t.xContato, t.email, t.fone, IdCSRT, CSRT, FChave);
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

namespace L = talvex::cte::leitura;
using talvex::dfe::filho;
using talvex::dfe::filhos;
using talvex::dfe::texto;

// FVersao must be set beforehand, as it chooses the target: below 4.00 the first element goes to
// infCteComp and further ones are ignored, from 4.00 on each element becomes an item of
// infCteComp10. Without elements, the earlier content stays.
void TCTeXmlReader::LerInfCteComp(const TRUVeXmlNode* ANode) {
    const std::vector<const TRUVeXmlNode*> itens = filhos(ANode, "infCteComp");
    if (FVersao < 400) {
        if (itens.empty())
            return;
        // Layout 2.00 names the key chave, 3.00 chCTe.
        const QString chCTe = texto(itens.front(), fc::infCteComp::chCTe);
        FCTe->infCteComp->chave = chCTe.isEmpty() ? texto(itens.front(), fc::infCteComp::chave) : chCTe;
        return;
    }
    if (itens.empty())
        return;
    FCTe->infCteComp10->Clear();
    for (const TRUVeXmlNode* i : itens)
        FCTe->infCteComp10->New()->chCTe = texto(i, fc::infCteComp::chCTe400);
}

void TCTeXmlReader::LerInfCteAnu(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    FCTe->infCteAnu->chCTe = texto(ANode, fc::infCteAnu::chCte);
    // A missing or unreadable date clears dEmi to a null value; a valid one is stored at midnight.
    const QDate d = L::data(ANode, fc::infCteAnu::dEmi);
    FCTe->infCteAnu->dEmi = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

void TCTeXmlReader::LerAutXML(const TRUVeXmlNode* ANode) {
    const std::vector<const TRUVeXmlNode*> itens = filhos(ANode, "autXML");
    // Cleared before looking at the elements, so a document without autXML leaves an empty list,
    // unlike LerInfCteComp.
    FCTe->autXML->Clear();
    for (const TRUVeXmlNode* i : itens)
        FCTe->autXML->New()->CNPJCPF = talvex::dfe::cnpjCpf(i, fc::autXML::CNPJ, fc::autXML::CPF);
}

void TCTeXmlReader::LerInfRespTec(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    namespace f = fc::infRespTec;
    TinfRespTec& t = *FCTe->infRespTec;
    talvex::dfe::modelo::lerRespTec(ANode, {f::CNPJ, f::xContato, f::email, f::fone, f::idCSRT, f::hashCSRT},
                                    t, &talvex::dfe::inteiro);
}

} // namespace RUVeCTe
