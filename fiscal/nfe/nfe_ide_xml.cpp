// The ide group: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_ide.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/xml/xml_util.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using talvex::dfe::onlyDigits;

namespace {
// Ends in a space because each caller appends its own limit, giving for example "... Máximo 999".
const QString maximoOcorrencias =
    QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
} // namespace

// Builds the group in one pass, and the order of the calls is the order of the elements in the
// XML, so a line cannot be moved freely. FVersao decides which elements exist and where the
// references go. Invalid codes raise an alert but are still written, so the caller gets a complete
// node along with the list of problems.
TNFeXmlWriter::Node TNFeXmlWriter::GerarIde() {
    const TIde& ide = FNFe->Ide;
    const bool v300 = FVersao >= 300, v400 = FVersao >= 400;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("ide"));
    // Forwards to the group writer, so that the long run of fields below reads as a plain list;
    // any extra arguments go through unchanged.
    const auto add = [&](const talvex::dfe::Campo& c, const auto&... resto) { no.campo(c, resto...); };

    add(f::ide::cUF, ide.cUF);
    // The check comes after the write and does not undo it: the alert informs, while the element
    // keeps the value given.
    if (!RUVeDFeUtil::ValidarCodigoUF(ide.cUF))
        wAlerta(QStringLiteral("B02"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
                QStringLiteral("Conteúdo inválido"));
    // The code as it stands in the key, so that a zero code asked for with -2 is written as eight zeros.
    // A document read from outside keeps its own code (the key alert names a mismatch).
    add(f::ide::cNF, FNFe->lidoDeArquivo ? qMax(ide.cNF, 0) : FpChaveNFe.mid(35, 8).toInt());
    add(f::ide::natOp, ide.natOp);
    // Layout 4.00 no longer has this element in ide, so it is written only for earlier ones.
    if (!v400)
        add(f::ide::indPag, indPagToStr(ide.indPag));
    add(f::ide::mod, ide.modelo);
    add(f::ide::serie, ide.serie);
    add(f::ide::nNF, ide.nNF);
    // The layouts differ in element names as well as format: from 3.00 on one element holds date,
    // time and offset, before that dates and the exit time are separate. The exit moment is
    // written only for model 55, so an NFC-e (model 65) with dSaiEnt filled still goes out without
    // it.
    if (v300) {
        add(f::ide::dhEmi, dataHoraComOffset(ide.dEmi));
        if (ide.modelo == 55 && ide.dSaiEnt.isValid())
            add(f::ide::dhSaiEnt, dataHoraComOffset(ide.dSaiEnt));
    } else {
        add(f::ide::dEmi, ide.dEmi.date());
        add(f::ide::dSaiEnt, ide.dSaiEnt.date());
        // An exit time means nothing without its date, so hSaiEnt is skipped when dSaiEnt is not
        // valid, even if a time was set.
        if (ide.dSaiEnt.isValid())
            add(f::ide::hSaiEnt, ide.hSaiEnt);
    }
    add(f::ide::dPrevEntrega, ide.dPrevEntrega);
    add(f::ide::tpNF, RUVeDFeConversao::TpNFToStr(ide.tpNF));
    if (v300)
        add(f::ide::idDest, DestinoOperacaoToStr(ide.idDest));
    add(f::ide::cMunFG, ide.cMunFG);
    if (!RUVeDFeUtil::ValidarMunicipio(ide.cMunFG))
        wAlerta(QStringLiteral("B12"), QStringLiteral("cMunFG"), QStringLiteral("Código do Município FG"),
                QStringLiteral("Conteúdo inválido"));
    // Zero means not informed. The guard keeps both the element and the municipality check away
    // from it; without it, each document lacking this code could raise a B12 alert.
    if (ide.cMunFGIBS > 0) {
        const QString d = QStringLiteral("Código do Município de consumo, fato gerador do IBS / CBS");
        no.campo(f::ide::cMunFGIBS, ide.cMunFGIBS);
        if (!RUVeDFeUtil::ValidarMunicipio(ide.cMunFGIBS))
            wAlerta(QStringLiteral("B12"), QStringLiteral("cMunFGIBS"), d,
                    QStringLiteral("Conteúdo inválido"));
    }
    // The references sit in the middle of the group before 3.00 and after the contingency data
    // from 3.00 on. The two opposite conditions ensure that GerarNFref runs exactly once, which
    // also keeps its alerts from being doubled.
    if (!v300)
        no.anexar(GerarNFref());
    add(f::ide::tpImp, RUVeDFeConversao::TpImpToStr(ide.tpImp));
    add(f::ide::tpEmis, RUVeDFeConversao::TpEmisToStr(ide.tpEmis));
    add(f::ide::cDV, ide.cDV);
    add(f::ide::tpAmb, RUVeDFeConversao::TpAmbToStr(ide.tpAmb));
    add(f::ide::finNFe, FinalidadeNFeToStr(ide.finNFe));
    // The debit and credit kinds exclude each other because both depend on the single value of
    // finNFe; a kind left over from another purpose is ignored.
    if (v400 && ide.finNFe == TDFeFinalidadeNFe::fnDebito)
        add(f::ide::tpNFDebito, tpNFDebitoToStr(ide.tpNFDebito));
    if (v400 && ide.finNFe == TDFeFinalidadeNFe::fnCredito)
        add(f::ide::tpNFCredito, tpNFCreditoToStr(ide.tpNFCredito));
    if (v300) {
        add(f::ide::indFinal, ConsumidorFinalToStr(ide.indFinal));
        add(f::ide::indPres, PresencaCompradorToStr(ide.indPres));
    }
    if (v400)
        add(f::ide::indIntermed, IndIntermedToStr(ide.indIntermed));
    add(f::ide::procEmi, RUVeDFeConversao::ProcEmiToStr(ide.procEmi));
    add(f::ide::verProc, ide.verProc);
    // Either value is enough to open the contingency pair, and then both fields are passed on. A
    // justification without a date thus still reaches the field rules instead of vanishing
    // silently.
    if (ide.dhCont.isValid() || !ide.xJust.isEmpty()) {
        // Before 3.00 the moment has no offset, so the field's size is narrowed to exactly 19
        // characters. A missing date is replaced by the zero date, giving "1899-12-30T00:00:00",
        // which is 19 characters long, where an invalid QDateTime would format to an empty text.
        if (v300)
            add(f::ide::dhCont, dataHoraComOffset(ide.dhCont));
        else
            add(f::ide::dhCont.comTamanho(19, 19),
                (ide.dhCont.isValid() ? ide.dhCont : QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
                    .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
        add(f::ide::xJust, ide.xJust);
    }
    if (v300)
        no.anexar(GerarNFref());
    // This builder and the next return nullptr when their group does not apply, so the decision to
    // omit lies with them and not here.
    no.anexar(GerargCompraGov());
    no.anexar(GerargPagAntecipado());
    return no.fechar();
}

// Makes one NFref node per list item, in list order. The builders receive the index rather than
// the item and look it up again in the same list, so the list must not change during the loop.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarNFref() {
    Nodes r;
    const TNFrefCollection& refs = FNFe->Ide.NFref;
    for (int i = 0; i < refs.Count(); ++i) {
        talvex::dfe::GrupoWriter ref(*this, QStringLiteral("NFref"));
        const TNFrefCollectionItem& e = *refs[i];
        // Both branches make the same call because GerarRefNFe chooses between the two elements by
        // the same test. The else keeps an item with both keys from getting two nodes.
        if (!e.refNFe.isEmpty())
            ref.anexar(GerarRefNFe(i));
        else if (!e.refNFeSig.isEmpty())
            ref.anexar(GerarRefNFe(i));
        // The document number decides whether the group exists: with nNF at 0 the whole refNF is
        // left out, even if its other fields are filled. RefNFP follows the same rule, while
        // RefECF goes by the text of nCOO.
        if (e.RefNF.nNF > 0)
            ref.anexar(GerarRefNF(i));
        if (e.RefNFP.nNF > 0)
            ref.anexar(GerarRefNFP(i));
        if (!e.refCTe.isEmpty())
            ref.anexar(GerarRefCTe(i));
        if (!e.RefECF.nCOO.isEmpty())
            ref.anexar(GerarRefECF(i));
        r.push_back(ref.fechar());
    }
    // Checked once after the loop, so nothing is cut off: 1000 references yield 1000 nodes and a
    // single alert, 999 yield none.
    if (refs.Count() > 999)
        wAlerta(QStringLiteral("B12a"), QStringLiteral("NFref"),
                QStringLiteral("Quantidade de Documento Fiscal"), maximoOcorrencias + QStringLiteral("999"));
    return r;
}

// Writes refNFe or, when that is empty, refNFeSig. Only the first is checked as an access key; the
// second returns before the check.
TNFeXmlWriter::Node TNFeXmlWriter::GerarRefNFe(int i) {
    const TNFrefCollectionItem& e = *FNFe->Ide.NFref[i];
    const QString d = QStringLiteral("Chave de acesso das NF-e referenciadas");
    if (e.refNFe.isEmpty())
        return talvex::dfe::escreverCampo(*this, f::ide::refNFeSig, onlyDigits(e.refNFeSig));
    Node n = talvex::dfe::escreverCampo(*this, f::ide::refNFe, onlyDigits(e.refNFe));
    // The check gets the key as stored, while the element gets the result of onlyDigits.
    if (!RUVeDFeUtil::ValidarChave(e.refNFe))
        wAlerta(QStringLiteral("B13"), QStringLiteral("refNFe"), d, QStringLiteral("Conteúdo inválido"));
    return n;
}

// Writes the fields in sequence and checks the state, the period and the model right after each
// one, so the alerts come in field order. GerarNFref calls it only for a number above zero.
TNFeXmlWriter::Node TNFeXmlWriter::GerarRefNF(int i) {
    const TRefNF& r = FNFe->Ide.NFref[i]->RefNF;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("refNF"));
    no.campo(f::refNF::cUF, r.cUF);
    if (!RUVeDFeUtil::ValidarCodigoUF(r.cUF))
        wAlerta(QStringLiteral("B15"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
                QStringLiteral("Conteúdo inválido"));
    no.campo(f::refNF::AAMM, r.AAMM);
    if (!RUVeDFeUtil::ValidarAAMM(r.AAMM))
        wAlerta(QStringLiteral("B16"), QStringLiteral("AAMM"), QStringLiteral("Ano e Mês"),
                QStringLiteral("Periodo inválido"));
    no.anexar(AddNodeCNPJ(f::refNF::CNPJ, r.CNPJ, 1058, true));
    no.campo(f::refNF::mod, r.modelo);
    // Which models are acceptable depends on the layout, hence the version argument, taken from
    // the document itself.
    if (!RUVeDFeUtil::ValidarModeloRefNF(r.modelo, FNFe->infNFe.Versao))
        wAlerta(QStringLiteral("B18"), QStringLiteral("mod"), QStringLiteral("Modelo do Documento Fiscal"),
                QStringLiteral("Modelo de documento inválido"));
    no.campo(f::refNF::serie, r.serie);
    no.campo(f::refNF::nNF, r.nNF);
    return no.fechar();
}

// Producer's counterpart of GerarRefNF, with its own alert codes: one stored number serves two
// possible elements, so both descriptors are handed over and AddNodeCNPJCPF makes the choice.
TNFeXmlWriter::Node TNFeXmlWriter::GerarRefNFP(int i) {
    const TRefNFP& r = FNFe->Ide.NFref[i]->RefNFP;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("refNFP"));
    no.campo(f::refNFP::cUF, r.cUF);
    if (!RUVeDFeUtil::ValidarCodigoUF(r.cUF))
        wAlerta(QStringLiteral("B20b"), QStringLiteral("cUF"), QStringLiteral("Código IBGE da UF"),
                QStringLiteral("Conteúdo inválido"));
    no.campo(f::refNFP::AAMM, r.AAMM);
    if (!RUVeDFeUtil::ValidarAAMM(r.AAMM))
        wAlerta(QStringLiteral("B20c"), QStringLiteral("AAMM"), QStringLiteral("Ano e Mês"),
                QStringLiteral("Periodo inválido"));
    no.anexar(AddNodeCNPJCPF(f::refNFP::CNPJ, f::refNFP::CPF, r.CNPJCPF, true, true));
    no.campo(f::refNFP::IE, r.IE);
    // The stored text becomes a number: " 04 " is trimmed and gives 4. Text that is not a number
    // gives 0, as QString::toInt does on failure.
    no.campo(f::refNFP::mod, r.modelo.trimmed().toInt());
    no.campo(f::refNFP::serie, r.serie);
    no.campo(f::refNFP::nNF, r.nNF);
    return no.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarRefCTe(int i) {
    const QString& chave = FNFe->Ide.NFref[i]->refCTe;
    const QString d = QStringLiteral("Chave de acesso do CT-e referenciado");
    Node n = talvex::dfe::escreverCampo(*this, f::ide::refCTe, onlyDigits(chave));
    if (!RUVeDFeUtil::ValidarChave(chave))
        wAlerta(QStringLiteral("B20i"), QStringLiteral("refCTe"), d, QStringLiteral("Conteúdo inválido"));
    return n;
}

// Both counters are stored as text and written as numbers, so "000123" reaches the field as 123
// and any leading zeros in the XML depend on the field descriptor.
TNFeXmlWriter::Node TNFeXmlWriter::GerarRefECF(int i) {
    const TRefECF& r = FNFe->Ide.NFref[i]->RefECF;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("refECF"));
    no.campo(f::refECF::mod, ECFModRefToStr(r.modelo));
    no.campo(f::refECF::nECF, r.nECF.trimmed().toInt());
    no.campo(f::refECF::nCOO, r.nCOO.trimmed().toInt());
    return no.fechar();
}

// Needs both the kind of entity and the kind of operation. If either is still "Nenhum" the whole
// group is dropped, including a pRedutor that was set.
TNFeXmlWriter::Node TNFeXmlWriter::GerargCompraGov() {
    const TgCompraGov& g = FNFe->Ide.gCompraGov;
    if (g.tpEnteGov == TtpEnteGov::tcgNenhum || g.tpOperGov == TtpOperGov::togNenhum)
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("gCompraGov"));
    no.campo(f::gCompraGov::tpEnteGov, tpEnteGovToStr(g.tpEnteGov));
    no.campo(f::gCompraGov::pRedutor, g.pRedutor);
    no.campo(f::gCompraGov::tpOperGov, tpOperGovToStr(g.tpOperGov));
    return no.fechar();
}

// Unlike NFref, which repeats the group per item, this is one group with a repeated refNFe element
// inside. An empty list gives nullptr, so no empty group is opened.
TNFeXmlWriter::Node TNFeXmlWriter::GerargPagAntecipado() {
    const TgPagAntecipadoCollection& l = FNFe->Ide.gPagAntecipado;
    if (l.Count() == 0)
        return nullptr;
    const QString d = QStringLiteral("Chave de acesso das NF-e referenciadas");
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("gPagAntecipado"));
    for (int i = 0; i < l.Count(); ++i)
        no.campo(f::gPagAntecipado::refNFe, l[i]->refNFe);
    // The limit is 99: with 99 keys there is no alert, with 100 there is one, and all the keys are
    // written in both cases.
    if (l.Count() >= 100)
        wAlerta(QStringLiteral("BB02"), QStringLiteral("refNFe"), d,
                maximoOcorrencias + QStringLiteral("99"));
    return no.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

// Mirror of GerarIde, filling FNFe->Ide from the node. A null node leaves the model untouched, and
// elements tied to a layout are read only when FVersao matches, so the other members keep the
// values they had. References and advance payments are appended to their lists, not replaced, so
// the lists should be empty beforehand.
void TNFeXmlReader::LerIde(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TIde& ide = FNFe->Ide;
    const bool v300 = FVersao >= 300, v400 = FVersao >= 400;
    bool ok = false;
    ide.cUF = inteiro(ANode, f::ide::cUF);
    // A code read as 0 is stored as -2, and for a document read from a file the writer's qMax(-2,
    // 0) turns it back into 0.
    ide.cNF = inteiro(ANode, f::ide::cNF);
    // A zero code is kept as a zero code when the document is written again.
    if (ide.cNF == 0)
        ide.cNF = -2;
    ide.natOp = texto(ANode, f::ide::natOp);
    ide.indPag = StrToindPag(texto(ANode, f::ide::indPag));
    ide.modelo = inteiro(ANode, f::ide::mod);
    ide.serie = inteiro(ANode, f::ide::serie);
    ide.nNF = inteiro(ANode, f::ide::nNF);
    if (v300) {
        ide.dEmi = instante(ANode, f::ide::dhEmi);
        ide.dSaiEnt = instante(ANode, f::ide::dhSaiEnt);
    } else {
        // The old layouts give a bare date, which is stored as midnight of that day; the writer
        // takes only the date part again, so the midnight never shows. A date that is missing or
        // unreadable becomes an invalid QDateTime, which the writer's isValid test on dSaiEnt
        // relies on to leave out the exit time.
        const QDate emi = data(ANode, f::ide::dEmi), saiEnt = data(ANode, f::ide::dSaiEnt);
        ide.dEmi = emi.isValid() ? QDateTime(emi, QTime(0, 0)) : QDateTime();
        ide.dSaiEnt = saiEnt.isValid() ? QDateTime(saiEnt, QTime(0, 0)) : QDateTime();
        ide.hSaiEnt = hora(ANode, f::ide::hSaiEnt);
    }
    ide.dPrevEntrega = data(ANode, f::ide::dPrevEntrega);
    ide.tpNF = RUVeDFeConversao::StrToTpNF(ok, texto(ANode, f::ide::tpNF));
    if (v300)
        ide.idDest = StrToDestinoOperacao(ok, texto(ANode, f::ide::idDest));
    ide.cMunFG = inteiro(ANode, f::ide::cMunFG);
    ide.cMunFGIBS = inteiro(ANode, f::ide::cMunFGIBS);
    ide.tpImp = RUVeDFeConversao::StrToTpImp(ok, texto(ANode, f::ide::tpImp));
    ide.tpEmis = RUVeDFeConversao::StrToTpEmis(ok, texto(ANode, f::ide::tpEmis));
    ide.cDV = inteiro(ANode, f::ide::cDV);
    ide.tpAmb = RUVeDFeConversao::StrToTpAmb(ok, texto(ANode, f::ide::tpAmb));
    ide.finNFe = StrToFinalidadeNFe(ok, texto(ANode, f::ide::finNFe));
    if (v400) {
        ide.tpNFDebito = StrTotpNFDebito(texto(ANode, f::ide::tpNFDebito));
        ide.tpNFCredito = StrTotpNFCredito(texto(ANode, f::ide::tpNFCredito));
    }
    if (v300) {
        ide.indFinal = StrToConsumidorFinal(ok, texto(ANode, f::ide::indFinal));
        ide.indPres = StrToPresencaComprador(ok, texto(ANode, f::ide::indPres));
    }
    if (v400)
        ide.indIntermed = StrToIndIntermed(ok, texto(ANode, f::ide::indIntermed));
    ide.procEmi = RUVeDFeConversao::StrToProcEmi(ok, texto(ANode, f::ide::procEmi));
    ide.verProc = texto(ANode, f::ide::verProc);
    ide.dhCont = instante(ANode, f::ide::dhCont);
    ide.xJust = texto(ANode, f::ide::xJust);
    // File order becomes list order, and the writer walks the list by index, so the references
    // keep their sequence when written again.
    for (const TRUVeXmlNode* ref : talvex::dfe::filhos(ANode, "NFref"))
        LerNFref(ref);
    // The child may be absent; the null test inside LergCompraGov covers that, and the members
    // then keep "Nenhum", which suppresses the group on writing.
    LergCompraGov(filho(ANode, "gCompraGov"));
    if (const TRUVeXmlNode* pag = filho(ANode, "gPagAntecipado")) {
        for (const TRUVeXmlNode* ref : talvex::dfe::filhos(pag, "refNFe"))
            ide.gPagAntecipado.New()->refNFe = ref->Content();
    }
}

// Appends one item and fills it in place. Only the subgroups found are read; in the others nNF
// stays 0 or nCOO stays empty, exactly the values GerarNFref takes as absent.
void TNFeXmlReader::LerNFref(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TNFrefCollectionItem& e = *FNFe->Ide.NFref.New();
    e.refNFe = texto(ANode, f::ide::refNFe);
    e.refNFeSig = texto(ANode, f::ide::refNFeSig);
    e.refCTe = texto(ANode, f::ide::refCTe);
    if (const TRUVeXmlNode* r = filho(ANode, "refNF")) {
        e.RefNF.cUF = inteiro(r, f::refNF::cUF);
        e.RefNF.AAMM = texto(r, f::refNF::AAMM);
        e.RefNF.CNPJ = texto(r, f::refNF::CNPJ);
        e.RefNF.modelo = inteiro(r, f::refNF::mod);
        e.RefNF.serie = inteiro(r, f::refNF::serie);
        e.RefNF.nNF = inteiro(r, f::refNF::nNF);
    }
    if (const TRUVeXmlNode* r = filho(ANode, "refNFP")) {
        e.RefNFP.cUF = inteiro(r, f::refNFP::cUF);
        e.RefNFP.AAMM = texto(r, f::refNFP::AAMM);
        // The two alternative elements are merged into one member here and separated again by
        // GerarRefNFP.
        e.RefNFP.CNPJCPF = cnpjCpf(r, f::refNFP::CNPJ, f::refNFP::CPF);
        e.RefNFP.IE = texto(r, f::refNFP::IE);
        // Going through the number normalises the text: "04" in the file is stored as "4", and the
        // writer obtains the same 4 from it.
        e.RefNFP.modelo = QString::number(inteiro(r, f::refNFP::mod));
        e.RefNFP.serie = inteiro(r, f::refNFP::serie);
        e.RefNFP.nNF = inteiro(r, f::refNFP::nNF);
    }
    if (const TRUVeXmlNode* r = filho(ANode, "refECF")) {
        bool ok = false;
        e.RefECF.modelo = StrToECFModRef(ok, texto(r, f::refECF::mod));
        // Kept as text, since the writer judges the presence of the whole refECF by whether nCOO
        // is empty; a number would lose the difference between missing and zero.
        e.RefECF.nECF = texto(r, f::refECF::nECF);
        e.RefECF.nCOO = texto(r, f::refECF::nCOO);
    }
}

// Both enumerations must come out as something other than "Nenhum", or GerargCompraGov will not
// write the group again.
void TNFeXmlReader::LergCompraGov(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TgCompraGov& g = FNFe->Ide.gCompraGov;
    g.tpEnteGov = StrTotpEnteGov(texto(ANode, f::gCompraGov::tpEnteGov));
    g.pRedutor = decimal(ANode, f::gCompraGov::pRedutor);
    g.tpOperGov = StrTotpOperGov(texto(ANode, f::gCompraGov::tpOperGov));
}
