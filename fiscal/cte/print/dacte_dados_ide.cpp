// The identification, the parties, the transported documents, the parameters and status texts, the
// observations and the route of the DACTE.

#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_component.h"
#include "fiscal/cte/cte_dacte.h"
#include "fiscal/cte/print/dacte_dados.h"
#include "fiscal/cte/print/dacte_dados_interno.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/print_base.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <iterator>

using namespace RUVeCTe;
using talvex::dfe::onlyDigits;
namespace dc = talvex::cte::dacte;
using dc::data;
using dc::dataHora;
using dc::Setter;
using dc::setter;

namespace {

// Joins the two-line status messages and stands in for the owner's line-break text in the free
// texts.
const QString kCRLF = QStringLiteral("\r\n");

// The digits a number field holds, as a count of a fixed width: a text with letters still prints.
QString numeroComZeros(const QString& texto, int largura) {
    // A text longer than the width is kept whole, since rightJustified does not cut by default.
    // With width 9, "12-A" gives "000000012", and a text without digits gives nine zeros.
    return onlyDigits(texto).rightJustified(largura, QLatin1Char('0'));
}

// The taker as the DACTE names it; none for another party.
QString tomadorTexto(TCTeTomador t) {
    // The order of the names is that of the enumerators, because the enum value is used as the
    // index.
    static const char16_t* const kNomes[] = {u"Remetente", u"Expedidor", u"Recebedor", u"Destinatário"};
    const auto i = std::size_t(t);
    // The value is turned into an unsigned index first, so one bound check covers both ends. The
    // caller takes the empty result as "no name yet" and then looks at the other taker group.
    return i < std::size(kNomes) ? QString::fromUtf16(kNomes[i]) : QString();
}

// Sets the address fields shared by the party datasets.
void endereco(const Setter& set, const TEndereco& e, bool comPais, bool normalizarMunicipio) {
    set("XLgr", e.xLgr);
    set("Nro", e.nro);
    set("XCpl", e.xCpl);
    set("XBairro", e.xBairro);
    set("CMun", QString::number(e.cMun));
    set("XMun", normalizarMunicipio ? dc::NormalizarNomeMunicipio(e.xMun) : e.xMun);
    set("UF", e.UF);
    set("CEP", dc::FormatarCEPImpressao(e.CEP));
    // The country pair is written only on request; without it both fields stay as the new record
    // left them.
    if (comPais) {
        set("CPais", QString::number(e.cPais));
        set("XPais", e.xPais);
    }
}

// The line-break text of the free texts replaced by CR LF, whatever its letter case.
QString comQuebras(QString texto, const QString& quebra) {
    // An empty search text matches between all characters in QString::replace, so without this
    // test a CR LF would be put around each letter.
    if (!quebra.isEmpty())
        texto.replace(quebra, kCRLF, Qt::CaseInsensitive);
    // The text came in by value, so the replacement never touches the caller's copy, which may be
    // the document's own data.
    return texto;
}

} // namespace

// Adds one record to Identificacao and fills it field by field from the identification group. A
// field whose text is not known is skipped, so it keeps the state Append gave it. The groups read
// here are dereferenced directly and must exist, even if they hold nothing.
void TRUVeCTeDACTEDados::preencherIdentificacao(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("Identificacao")];
    // Must come before the first set: the setter writes to the table's current record, which is
    // the one Append has just added.
    t.Append();
    // The setter keeps a reference to the table, not a copy, so it is of use only while the table
    // lives and follows whichever record is current.
    const Setter set = setter(t);
    const TIde& ide = *c.ide;
    set("Id", onlyDigits(c.infCTe->Id));
    set("Chave", RUVeDFeUtil::FormatarChaveAcesso(c.infCTe->Id));
    set("CUF", QString::number(ide.cUF));
    set("CCT", QString::number(ide.cCT));
    set("CFOP", QString::number(ide.CFOP));
    set("NatOp", ide.natOp);
    // Indexed by the enum value: 0 prints "Pago", 1 "A Pagar", 2 "Outros". A new payment form
    // needs its text at the same position.
    static const char* const formas[] = {"Pago", "A Pagar", "Outros"};
    set("forPag", QString::fromUtf8(formas[int(ide.forPag)]));
    set("Mod_", QString::number(ide.modelo));
    set("Serie", QString::number(ide.serie));
    set("NCT", RUVeDFeUtil::FormatarNumeroDocumentoFiscal(QString::number(ide.nCT)));
    set("dhEmi", ide.dhEmi);
    set("TpImp",
        ide.tpImp == talvex::dfe::TRUVeTipoImpressao::tiRetrato ? QStringLiteral("1") : QStringLiteral("2"));
    // The code of the emission form the document declares (SVC and EPEC have their own).
    set("TpEmis", RUVeDFeConversao::TpEmisToStr(ide.tpEmis));
    set("CDV", QString::number(ide.cDV));
    set("TpAmb", ide.tpAmb == TRUVeTipoAmbiente::taHomologacao ? QStringLiteral("2") : QStringLiteral("1"));
    // The null entry keeps the later texts at their enum positions: value 4 has no text, and value
    // 5 gives "CTe Simplificado".
    static const char* const tipos[] = {"Normal",
                                        "Complemento",
                                        "Anulação",
                                        "Substituto",
                                        nullptr,
                                        "CTe Simplificado",
                                        "CTe Simplificado - Substituto"};
    // A type without a text leaves TpCT unset instead of writing an empty string.
    if (const char* tipo = tipos[int(ide.tpCTe)])
        set("TpCT", QString::fromUtf8(tipo));
    set("ProcEmi",
        ide.procEmi == TRUVeProcessoEmissao::peAplicativoContribuinte ? QStringLiteral("0") : QString());
    set("VerProc", ide.verProc);
    set("cMunEmi", QString::number(ide.cMunEnv));
    set("xMunEmi", ide.xMunEnv);
    set("UFEmi", ide.UFEnv);
    set("modal", ModalToStr(ide.modal));
    // Same scheme as the types above: position is the enum value, and the closing null entry gives
    // value 8 a slot without a text.
    static const char* const servicos[] = {"Normal",
                                           "Subcontratação",
                                           "Redespacho",
                                           "Intermediário",
                                           "Vinc. a Multimodal",
                                           "Transporte de Pessoas",
                                           "Transporte de Valores",
                                           "Excesso de Bagagem",
                                           nullptr};
    // With the null entry the field tpServ is left alone.
    if (const char* servico = servicos[int(ide.tpServ)])
        set("tpServ", QString::fromUtf8(servico));
    const bool globalizado = ide.indGlobalizado == TIndicador::tiSim;
    set("indGlobalizado", globalizado ? QStringLiteral("Sim") : QStringLiteral("Não"));
    // The order of the two tests matters: infGlobalizado is dereferenced only when the indicator
    // is set. An observation made of blanks counts as absent.
    if (globalizado && !c.infCTeNorm->infGlobalizado->xObs.trimmed().isEmpty())
        set("ObsGlobalizado", c.infCTeNorm->infGlobalizado->xObs);
    set("cMunIni", QString::number(ide.cMunIni));
    set("xMunIni", ide.xMunIni);
    set("UFIni", ide.UFIni);
    set("cMunFim", QString::number(ide.cMunFim));
    set("xMunFim", ide.xMunFim);
    set("UFFim", ide.UFFim);
    // The taker is looked up in two steps. toma03 names one of the four parties of the document;
    // the test on toma4 comes after it and overrides that name when the taker is somebody else.
    QString toma = tomadorTexto(ide.toma03->Toma);
    if (ide.toma4->toma == TCTeTomador::tmOutros)
        toma = QStringLiteral("Outros");
    // If neither group gives a name, toma stays unset.
    if (!toma.isEmpty())
        set("toma", toma);
    set("refCTE", ide.refCTe);
    // The state's query page comes from the linked component's service table; none without a component.
    // The shipped table lists no query pages (no published source gives them): a state without one prints
    // the box without an address rather than no DACTE at all.
    if (TRUVeCTe* componente = FOwner.RUVeCTE()) {
        // GetURLConsulta is evaluated before set is called, so when it throws, URL is left
        // untouched and the record stays usable. Only ERUVeException is absorbed; another kind of
        // exception still reaches the caller.
        try {
            set("URL", componente->GetURLConsulta(ide.cUF, ide.tpAmb));
        } catch (const ERUVeException&) {
        }
    }
}

// Adds one Tomador record and fills it from the first source that applies: the document's own
// taker group, then toma4 for a taker outside the four parties, then the party toma03 points to.
// The first two return early, so a later source never overwrites an earlier one.
void TRUVeCTeDACTEDados::preencherTomador(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("Tomador")];
    t.Append();
    const Setter set = setter(t);
    const TIde& ide = *c.ide;
    // Tells for which documents the group c.toma is considered at all. That alone is not enough:
    // the group must also carry a name, otherwise the search goes on in the identification group.
    const bool proprio = ide.modelo == 57 || ide.modelo == 67 || ide.tpCTe == TCTeTipoCTe::tcCTeSimp;
    // Writes the fields that all sources have. Trade name and e-mail are not among them, so the
    // branches that have these set them on their own after the call.
    auto pessoa = [&](const QString& doc, const QString& nome, const QString& ie, const QString& fone,
                      const TEndereco& e) {
        set("CNPJ", dc::FormatarCNPJouCPF(doc));
        set("XNome", nome);
        set("IE", ie);
        set("Fone", dc::FormatarFone(fone));
        // The country is included, but the municipality name is printed as it stands in the
        // document, unlike in the party datasets, which normalize it.
        endereco(set, e, true, false);
    };
    if (proprio && !c.toma->xNome.isEmpty()) {
        const TToma& o = *c.toma;
        pessoa(o.CNPJCPF, o.xNome, o.IE, o.fone, *o.enderToma);
        set("XFant", o.xFant);
        set("Email", o.email);
        return;
    }
    // toma4 is read before toma03 because with tmOutros the taker's data stands in toma4 itself
    // and not in a party of the document.
    if (ide.toma4->toma == TCTeTomador::tmOutros) {
        const TToma4& o = *ide.toma4;
        pessoa(o.CNPJCPF, o.xNome, o.IE, o.fone, *o.enderToma);
        return;
    }
    // Here the taker is one of the parties, so name, registration and address are taken from that
    // party's group. Of the four, only the sender's branch sets XFant.
    switch (ide.toma03->Toma) {
    case TCTeTomador::tmRemetente:
        pessoa(c.rem->CNPJCPF, c.rem->xNome, c.rem->IE, c.rem->fone, *c.rem->enderReme);
        set("XFant", c.rem->xFant);
        break;
    case TCTeTomador::tmExpedidor:
        pessoa(c.exped->CNPJCPF, c.exped->xNome, c.exped->IE, c.exped->fone, *c.exped->enderExped);
        break;
    case TCTeTomador::tmRecebedor:
        pessoa(c.receb->CNPJCPF, c.receb->xNome, c.receb->IE, c.receb->fone, *c.receb->enderReceb);
        break;
    case TCTeTomador::tmDestinatario:
        pessoa(c.dest->CNPJCPF, c.dest->xNome, c.dest->IE, c.dest->fone, *c.dest->enderDest);
        break;
    // Another value leaves the record in place with no fields filled, so the dataset still has its
    // one row.
    default:
        break;
    }
}

// Fills four datasets with one record each: issuer, sender, dispatcher, receiver and recipient are
// not checked for content, so a party that is empty in the document still gets its row, with empty
// texts.
void TRUVeCTeDACTEDados::preencherPartes(const TCTe& c) {
    {
        Tabela& t = (*this)[QStringLiteral("Emitente")];
        t.Append();
        const Setter set = setter(t);
        const TEmit& e = *c.Emit;
        // The issuer's address has its own type and also holds the phone, which the other parties
        // keep outside the address. Its fields are therefore set one by one, and no country is
        // written.
        const TEnderEmit& a = *e.enderEmit;
        set("CNPJ", dc::FormatarCNPJouCPF(e.CNPJ));
        set("XNome", e.xNome);
        set("XFant", e.xFant);
        set("XLgr", a.xLgr);
        set("Nro", a.nro);
        set("XCpl", a.xCpl);
        set("XBairro", a.xBairro);
        set("CMun", QString::number(a.cMun));
        set("XMun", dc::NormalizarNomeMunicipio(a.xMun));
        set("UF", a.UF);
        set("CEP", dc::FormatarCEPImpressao(a.CEP));
        set("Fone", dc::FormatarFone(a.fone));
        set("IE", e.IE);
    }
    // Adds the record of one party to the dataset with the given name. A null xFant means the
    // party has no trade name, and the field is then not addressed at all.
    auto parte = [&](const char* nome, const QString& doc, const QString& xNome, const QString* xFant,
                     const TEndereco& e, const QString& fone, const QString& ie) {
        Tabela& t = (*this)[QLatin1String(nome)];
        t.Append();
        const Setter set = setter(t);
        set("CNPJ", dc::FormatarCNPJouCPF(doc));
        set("XNome", xNome);
        // FieldByName is asked for XFant only by the party that passes one, here the sender.
        if (xFant)
            set("XFant", *xFant);
        // Must follow the Append above, as the helper writes to whatever record is current.
        endereco(set, e, true, true);
        set("Fone", dc::FormatarFone(fone));
        set("IE", ie);
    };
    const TRem& r = *c.rem;
    parte("Remetente", r.CNPJCPF, r.xNome, &r.xFant, *r.enderReme, r.fone, r.IE);
    const TExped& x = *c.exped;
    parte("Expedidor", x.CNPJCPF, x.xNome, nullptr, *x.enderExped, x.fone, x.IE);
    const TReceb& b = *c.receb;
    parte("Recebedor", b.CNPJCPF, b.xNome, nullptr, *b.enderReceb, b.fone, b.IE);

    // The recipient does not go through the lambda: its document number goes to the field CNPJCPF
    // instead of CNPJ, and it has the extra field ISUF.
    Tabela& t = (*this)[QStringLiteral("Destinatario")];
    t.Append();
    const Setter set = setter(t);
    const TDest& d = *c.dest;
    set("CNPJCPF", dc::FormatarCNPJouCPF(d.CNPJCPF));
    set("XNome", d.xNome);
    endereco(set, *d.enderDest, true, true);
    set("Fone", dc::FormatarFone(d.fone));
    set("IE", d.IE);
    set("ISUF", d.ISUF);
}

// Writes one record per transported document, each with separate fields and a ready-made print
// line in TextoImpressao. The print lines are aligned with padding of fixed width, so changing a
// pad moves the columns on the paper.
void TRUVeCTeDACTEDados::preencherNotasFiscais(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("DadosNotasFiscais")];
    // Formatted once, as the same sender stands on each line of the box.
    const QString remetente = dc::MascaraCNPJCPF(c.rem->CNPJCPF);
    // Adds the record of one NF-e from its access key alone. In the 44-digit key, counted from 0,
    // positions 22 to 24 hold the series and 25 to 33 the number, so "001" followed by "000012345"
    // there gives series 001 and note 000012345. A key that is too short does not fail: mid
    // returns what is left, or nothing.
    auto nfe = [&](const QString& chave) {
        t.Append();
        const Setter set = setter(t);
        set("tpDoc", QStringLiteral("NFe"));
        set("CNPJCPF", remetente);
        set("Serie", chave.mid(22, 3));
        set("ChaveAcesso", chave);
        set("NotaFiscal", chave.mid(25, 9));
        set("TextoImpressao",
            QStringLiteral("NF-e ") + numeroComZeros(chave.mid(25, 9), 9) + QString(6, u' ') + chave);
    };
    // The two simplified types list their notes under the det items; the other types keep them in
    // infDoc of the normal group. Reading only the matching side keeps the sources apart.
    const TCTeTipoCTe tipo = c.ide->tpCTe;
    if (tipo != TCTeTipoCTe::tcCTeSimp && tipo != TCTeTipoCTe::tcSubstCTeSimpl) {
        const TInfDoc& docs = *c.infCTeNorm->infDoc;
        // A paper note has no key, so ChaveAcesso is set empty and the print line is built from
        // its own series and number. The number is padded to 20 digits: "1234" is printed with
        // sixteen zeros before it.
        for (int i = 0; i < docs.infNF->Count(); ++i) {
            const auto& nf = *(*docs.infNF)[i];
            t.Append();
            const Setter set = setter(t);
            set("tpDoc", QStringLiteral("NF"));
            set("CNPJCPF", remetente);
            set("Serie", nf.serie);
            set("ChaveAcesso", QString());
            set("NotaFiscal", nf.nDoc);
            set("TextoImpressao", QStringLiteral("NF").leftJustified(16, u' ') + remetente +
                                      QString(30, u' ') + nf.serie + QStringLiteral("  /  ") +
                                      numeroComZeros(nf.nDoc, 20));
        }
        for (int i = 0; i < docs.infNFe->Count(); ++i)
            nfe((*docs.infNFe)[i]->chave);
        // Indexed by the document type; the bound check below gives a type beyond the list the
        // text "Não informado" instead of reading past the end.
        static const char* const rotulos[] = {"Declaração", "Dutoviário", "CF-e SAT", "NFC-e", "Outros"};
        for (int i = 0; i < docs.infOutros->Count(); ++i) {
            const auto& o = *(*docs.infOutros)[i];
            const auto n = size_t(o.tpDoc);
            const QString rotulo = QString::fromUtf8(n < std::size(rotulos) ? rotulos[n] : "Não informado");
            t.Append();
            const Setter set = setter(t);
            set("tpDoc", QStringLiteral("Outros"));
            set("CNPJCPF", c.rem->CNPJCPF);
            set("Serie", QString());
            set("ChaveAcesso", QString());
            set("NotaFiscal", QString());
            set("TextoImpressao", rotulo.leftJustified(20, u' ') + remetente + QString(40, u' ') + o.nDoc);
        }
    } else {
        // Each det item has its own list of notes. They all go into the same table in document
        // order, with no sign of the item they came from.
        for (int i = 0; i < c.det->Count(); ++i) {
            const TdetCollectionItem& d = *(*c.det)[i];
            for (int k = 0; k < d.infNFe->Count(); ++k)
                nfe((*d.infNFe)[k]->chave);
        }
    }
    // For these two service types a box without documents gets one blank record, so the dataset is
    // not empty. For the others an empty table stays empty.
    const TCTeTipoServico servico = c.ide->tpServ;
    if (t.RecordCount() == 0 &&
        (servico == TCTeTipoServico::tsIntermediario || servico == TCTeTipoServico::tsMultimodal))
        t.Append();
}

// Fills the single Parametros record: receipt summary, status message, logo, program texts, and
// the caption and value of the protocol box. The last two are decided in two blocks, the first for
// contingency forms without a final status, which returns early, the second for everything else.
void TRUVeCTeDACTEDados::preencherParametros(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("Parametros")];
    t.Append();
    const Setter set = setter(t);
    const TIde& ide = *c.ide;
    const TProcCTe& proc = *c.procCTe;
    const bool os = ide.modelo == 67;
    const QString doc = os ? QStringLiteral("CT-e OS") : QStringLiteral("CT-e");
    // Either source is enough: the flag set on the owner, or status 101 in the document's
    // protocol.
    const bool cancelado = FOwner.Cancelada || proc.cStat == 101;
    // These two forms print without the "sem Autorização" message, as they are issued before there
    // is an authorization.
    const bool contingenciaPapel =
        ide.tpEmis == TRUVeTipoEmissao::teContingencia || ide.tpEmis == TRUVeTipoEmissao::teFSDA;

    // The summary names the taker by its own search, going by which name is filled: model 67 uses
    // the taker group, then comes toma4 if it has a name, then the party toma03 points to. With
    // the option off the field is set to an empty text.
    if (FOwner.ExibeResumoCanhoto) {
        QString tomador;
        if (os)
            tomador = c.toma->xNome;
        else if (!ide.toma4->xNome.isEmpty())
            tomador = ide.toma4->xNome;
        else {
            switch (ide.toma03->Toma) {
            case TCTeTomador::tmRemetente:
                tomador = c.rem->xNome;
                break;
            case TCTeTomador::tmExpedidor:
                tomador = c.exped->xNome;
                break;
            case TCTeTomador::tmRecebedor:
                tomador = c.receb->xNome;
                break;
            case TCTeTomador::tmDestinatario:
                tomador = c.dest->xNome;
                break;
            // No party matches: the summary is still printed, with nothing after "TOMADOR: ".
            default:
                break;
            }
        }
        set("ResumoCanhoto", QStringLiteral("EMIT: ") + c.Emit->xNome + QStringLiteral(" - EMISSÃO: ") +
                                 data(ide.dhEmi) + QStringLiteral("  - TOMADOR: ") + tomador +
                                 QStringLiteral(" - VALOR A RECEBER: R$ ") +
                                 DFeFormatarMascara(c.vPrest->vRec.toDouble(), QStringLiteral(",0.00")));
    } else {
        set("ResumoCanhoto", QString());
    }

    // Cancellation comes before the contingency forms: a cancelled CT-e issued in contingency still says so.
    QString mensagem;
    // The first condition that holds wins. The test environment comes first, so even a cancelled
    // test document says it has no fiscal value. The paper forms set an empty text on purpose, to
    // keep them from reaching the last test. A document with a protocol from either source ends
    // with no message.
    if (ide.tpAmb == TRUVeTipoAmbiente::taHomologacao)
        mensagem = doc + QStringLiteral(" sem Valor Fiscal") + kCRLF + QStringLiteral("HOMOLOGAÇÃO");
    else if (cancelado)
        mensagem = doc + QStringLiteral(" Cancelado");
    else if (contingenciaPapel)
        mensagem = QString();
    else if (FOwner.Protocolo.isEmpty() && proc.nProt.isEmpty())
        mensagem = doc + QStringLiteral(" sem Autorização") + kCRLF + QStringLiteral("de Uso da SEFAZ");
    set("Mensagem0", mensagem);

    set("Versao", DFeFormatarMascara(c.infCTe->versao, QStringLiteral("0.00")));
    // Without a logo neither Imagem nor LogoCarregado is set.
    if (!FOwner.Logo.isEmpty()) {
        set("Imagem", FOwner.Logo);
        // The logo text may be a file path or the content itself; trying it as a file decides
        // which. The QFile closes when the block ends.
        QFile f(FOwner.Logo);
        // A logo given inline is taken as its bytes.
        set("LogoCarregado", f.exists() && f.open(QIODevice::ReadOnly) ? f.readAll() : FOwner.Logo.toUtf8());
    }
    set("Sistema", FOwner.Sistema.isEmpty() ? DFeCreditoSistema() : FOwner.Sistema);
    set("Usuario", FOwner.Usuario);
    set("Site", FOwner.Site);
    set("Email", FOwner.Email);
    set("Desconto", FOwner.ImprimeDescPorc ? QStringLiteral("DESC %") : QStringLiteral("V.DESC."));
    set("ChaveAcesso_Descricao", QStringLiteral("CHAVE DE ACESSO"));
    // Turns the receipt position into the one-digit text stored in PrintCanhoto; the index is the
    // enum value.
    static const char* const canhotos[] = {"0", "1", "2"};
    set("PrintCanhoto", QLatin1String(canhotos[int(FOwner.PosCanhoto)]));

    // Number and time of receipt in one text. With no valid date, dataHora gives an empty string
    // and only the number and the space remain.
    const QString protocolo = proc.nProt + QLatin1Char(' ') + dataHora(proc.dhRecbto);
    const QString autorizacao = QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO");
    // These statuses count as a final answer: 101 is treated as cancelled and 110 as denied
    // further down, and the rest as authorized.
    const bool processado = proc.cStat == 100 || proc.cStat == 101 || proc.cStat == 110;
    // Contingency captions apply only until there is a final answer. A teFSDA document with no
    // status enters here and prints its contingency key; once its status is 100 it is skipped and
    // gets the protocol captions below. teSCAN is handled like normal emission here.
    if (ide.tpEmis != TRUVeTipoEmissao::teNormal && ide.tpEmis != TRUVeTipoEmissao::teSCAN && !processado) {
        // Set for all forms that enter the block, also for those that show a protocol rather than
        // this key.
        const QString chave = TRUVeCTe::GerarChaveContingencia(c);
        set("Contingencia_ID", chave);
        switch (ide.tpEmis) {
        case TRUVeTipoEmissao::teContingencia:
        case TRUVeTipoEmissao::teFSDA:
            set("Contingencia_Descricao",
                os ? QStringLiteral("DADOS DO CT-E OS") : QStringLiteral("DADOS DO CT-E"));
            set("Contingencia_Valor", RUVeDFeUtil::FormatarChaveAcesso(chave));
            break;
        // Shows the protocol if the document already has one, else the registration number given
        // through the owner. If there is neither, the caption stands and the value stays unset.
        case TRUVeTipoEmissao::teDPEC:
            if (!proc.nProt.isEmpty()) {
                set("Contingencia_Descricao", autorizacao);
                set("Contingencia_Valor", protocolo);
            } else {
                set("Contingencia_Descricao", QStringLiteral("NÚMERO DE REGISTRO EPEC"));
                if (!FOwner.Protocolo.isEmpty())
                    set("Contingencia_Valor", FOwner.Protocolo);
            }
            break;
        case TRUVeTipoEmissao::teSVCRS:
        case TRUVeTipoEmissao::teSVCSP:
            set("Contingencia_Descricao", autorizacao);
            set("Contingencia_Valor", protocolo);
            break;
        // Another form gets the contingency key only, without caption or value.
        default:
            break;
        }
        // Needed: the lines below would clear Contingencia_ID again and replace caption and value.
        return;
    }
    set("Contingencia_ID", QString());
    // Cancellation is tested before denial, so the owner's flag decides the caption whatever the
    // status says.
    if (cancelado)
        set("Contingencia_Descricao", QStringLiteral("PROTOCOLO DE HOMOLOGAÇÃO DO CANCELAMENTO"));
    else if (proc.cStat == 110)
        set("Contingencia_Descricao", QStringLiteral("PROTOCOLO DE DENEGAÇÃO DE USO"));
    else
        set("Contingencia_Descricao", autorizacao);
    // The owner's protocol takes precedence over the one in the document. The contingency test
    // matters only with a final status, since the paper forms without one have already returned.
    if (!FOwner.Protocolo.isEmpty())
        set("Contingencia_Valor", FOwner.Protocolo);
    else if (!contingenciaPapel && proc.nProt.isEmpty())
        set("Contingencia_Valor", doc + QStringLiteral(" sem Autorização de Uso da SEFAZ"));
    else
        set("Contingencia_Valor", protocolo);
}

// Fills one record with the free texts, the flow and the delivery terms. Texts are first joined
// with the owner's line-break text and converted at the end, so breaks typed in the document and
// breaks added here come out alike.
void TRUVeCTeDACTEDados::preencherInformacoesAdicionais(const TCTe& c) {
    Tabela& t = (*this)[QStringLiteral("InformacoesAdicionais")];
    t.Append();
    const Setter set = setter(t);
    const QString quebra = FOwner.CaractereQuebraDeLinha();
    const TCompl& compl_ = *c.Compl;
    // A copy, because the contingency notice may be added to it and the document must stay as it
    // is.
    QString obs = compl_.xObs;
    QString aviso;
    // teSCAN belongs to the contingency forms here, although the protocol box treats it like
    // normal emission. The notice depends on the form alone, not on whether an authorization has
    // arrived since.
    switch (c.ide->tpEmis) {
    case TRUVeTipoEmissao::teContingencia:
    case TRUVeTipoEmissao::teFSDA:
    case TRUVeTipoEmissao::teSCAN:
        aviso = QStringLiteral("DACTE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS");
        break;
    case TRUVeTipoEmissao::teDPEC:
        aviso = QStringLiteral(
            "DACTE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL");
        break;
    default:
        break;
    }
    // The notice goes after the document's own observations; the break is added only if there is
    // something before it, so the text does not start with an empty line.
    if (!aviso.isEmpty()) {
        if (!obs.isEmpty())
            obs += quebra;
        obs += aviso;
    }
    set("OBS", obs.trimmed().isEmpty() ? QString() : comQuebras(obs, quebra));
    // Blanks alone count as no text, as for OBS above; otherwise the text keeps its leading and
    // trailing blanks.
    const QString fisco = c.imp->infAdFisco;
    set("infAdFisco", fisco.trimmed().isEmpty() ? QString() : comQuebras(fisco, quebra));
    QString cont;
    // Each entry becomes "campo : texto" and a break, so the last one ends with a break too. No
    // entries give an empty text.
    for (int i = 0; i < compl_.ObsCont->Count(); ++i) {
        const auto& o = *(*compl_.ObsCont)[i];
        cont += o.xCampo + QStringLiteral(" : ") + o.xTexto + quebra;
    }
    set("ObsCont", comQuebras(cont, quebra));
    set("Fluxo_xOrig", compl_.fluxo->xOrig);
    set("Fluxo_xDest", compl_.fluxo->xDest);
    set("Fluxo_xRota", compl_.fluxo->xRota);
    const TEntrega& e = *compl_.Entrega;
    // All four texts start empty and are all set below, so only those that fit the delivery type
    // carry something.
    QString periodo, prog, ini, fim;
    // The first three types have a single date in comData, the last a start and an end in
    // noPeriodo. Reading the group that fits the type leaves the other one unused.
    switch (e.TipoData) {
    case TCTeTipoDataPeriodo::tdNaData:
        periodo = QStringLiteral("NA DATA");
        prog = data(e.comData->dProg);
        break;
    case TCTeTipoDataPeriodo::tdAteData:
        periodo = QStringLiteral("ATE A DATA");
        prog = data(e.comData->dProg);
        break;
    case TCTeTipoDataPeriodo::tdApartirData:
        periodo = QStringLiteral("A PARTIR DE");
        prog = data(e.comData->dProg);
        break;
    case TCTeTipoDataPeriodo::tdNoPeriodo:
        periodo = QStringLiteral("NO PERIODO");
        ini = data(e.noPeriodo->dIni);
        fim = data(e.noPeriodo->dFim);
        break;
    // Without a date type the four delivery fields are written as empty texts.
    default:
        break;
    }
    set("Entrega_tpPer", periodo);
    set("Entrega_dProg", prog);
    set("Entrega_dIni", ini);
    set("Entrega_dFim", fim);
}

// Puts the states passed through into one record, joined in document order: SP, MG and BA give "SP
// - MG - BA".
void TRUVeCTeDACTEDados::preencherPercurso(const TCTe& c) {
    const TinfPercursoCollection& per = *c.ide->infPercurso;
    // No route means no record at all, in contrast to the datasets that add a blank one.
    if (per.Count() == 0)
        return;
    QStringList ufs;
    for (int i = 0; i < per.Count(); ++i)
        ufs << per[i]->UFPer;
    (*this)[QStringLiteral("Percurso")].AppendRecord({ufs.join(QStringLiteral(" - "))});
}
