// The tax-reform groups of the item: writing and reading.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_reforma.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_reforma.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/base/convert_error.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using talvex::nfe::reforma::Node;

namespace {

const char* const dCST = "Código da situação tributária ";
const char* const dClassTrib = "Código de Classificação Tributária do IBS e CBS";
const char* const dAliquota = "Valor da alíquota";
const char* const dTributo = "Valor do Tributo";

// Gate for the groups that only model 55 may carry. It is tested in comGrupoIBSCBS and again in
// GerarIBSCBS, so a change here alters several groups at once.
bool ehNFe(const TNFe& n) {
    return n.Ide.modelo == 55;
}
// Both indicators have to be set; with only one of them the document counts as an ordinary sale.
// The answer steers the reduction flag and the gTribCompraGov group in GerargIBSCBS.
bool compraGovernamental(const TNFe& n) {
    return n.Ide.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum &&
           n.Ide.gCompraGov.tpOperGov != TtpOperGov::togNenhum;
}
// A month of assessment; a date never set stands as the zero date of the old calendars.
QString mesApuracao(const QDate& d) {
    // The day is dropped: 2026-03-15 gives 2026-03. A default QDate is invalid and gives 1899-12,
    // which competencia reads back as 1 December 1899, so the text stays the same on the next
    // writing.
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM")) : QStringLiteral("1899-12");
}
// Tells whether the CST calls for the regular gIBSCBS group. The first four codes do so in any
// model, the next three only in model 55; for the rest the answer is false and GerarIBSCBS goes on
// to try the other groups.
bool comGrupoIBSCBS(const TNFe& n, const TIBSCBS& g) {
    switch (g.CST) {
    case TCSTIBSCBS::cst000:
    case TCSTIBSCBS::cst200:
    case TCSTIBSCBS::cst220:
    case TCSTIBSCBS::cst510:
        return true;
    case TCSTIBSCBS::cst515:
    case TCSTIBSCBS::cst550:
    case TCSTIBSCBS::cst830:
        return ehNFe(n);
    default:
        return false;
    }
}

using namespace talvex::dfe;

// gRed carries the tribute's own effective rate.
void lerTributo(const TRUVeXmlNode* no, const Campo& cAliq, double& aliq, TgDif& dif, TgDevTrib& dev,
                TgRed& red, const Campo& cEfet, const Campo& cValor, double& valor) {
    // Shared by the state, municipal and CBS shares; a share missing from the file keeps the
    // values its object already had.
    if (!no)
        return;
    aliq = decimal(no, cAliq);
    // The braces list the fields by position: pDif, vDif, vDevTrib, pRedAliq, effective rate.
    // GerargIBSCBS passes the same order to gerarTributo, so the two lists must change together.
    talvex::dfe::ibscbs::lerTributo(
        no, {f::gDif::pDif, f::gDif::vDif, f::gDevTrib::vDevTrib, f::gRed::pRedAliq, cEfet}, dif, dev, red,
        &decimal);
    valor = decimal(no, cValor);
}

void lergIBSCBS(TgIBSCBS& s, const TRUVeXmlNode* no) {
    if (!no)
        return;
    s.vBC = decimal(no, f::gIBSCBS::vBC);
    lerTributo(filho(no, "gIBSUF"), f::gIBSUF::pIBSUF, s.gIBSUF.pIBSUF, s.gIBSUF.gDif, s.gIBSUF.gDevTrib,
               s.gIBSUF.gRed, f::gIBSUF::pAliqEfet, f::gIBSUF::vIBSUF, s.gIBSUF.vIBSUF);
    lerTributo(filho(no, "gIBSMun"), f::gIBSMun::pIBSMun, s.gIBSMun.pIBSMun, s.gIBSMun.gDif,
               s.gIBSMun.gDevTrib, s.gIBSMun.gRed, f::gIBSMun::pAliqEfet, f::gIBSMun::vIBSMun,
               s.gIBSMun.vIBSMun);
    s.vIBS = decimal(no, f::gIBSCBS::vIBS);
    lerTributo(filho(no, "gCBS"), f::gCBS::pCBS, s.gCBS.pCBS, s.gCBS.gDif, s.gCBS.gDevTrib, s.gCBS.gRed,
               f::gCBS::pAliqEfet, f::gCBS::vCBS, s.gCBS.vCBS);
    // These two helpers receive the gIBSCBS node itself rather than a child found beforehand.
    talvex::dfe::ibscbs::lerTribRegular(no, s.gTribRegular, &decimal);
    talvex::dfe::ibscbs::lerTribCompraGov(no, s.gTribCompraGov, &decimal);
}

// The month of assessment: a text that does not form a date stops the reading.
QDate competencia(const TRUVeXmlNode* no, const Campo& c) {
    // The file holds only year and month, so a first day is added to form a full date: 2026-01
    // becomes 2026-01-01. An empty text becomes "-01", which is no date and raises below.
    const QString t = texto(no, c) + QStringLiteral("-01");
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    // The message shows the completed text, so a file with 2026-13 is reported as 2026-13-01.
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(t));
    return d;
}

// Reads both credit values, although gerarCredPres writes just one of them. A file carrying both,
// with a positive vCredPresCondSus, therefore loses vCredPres when it is written again.
void lerCredPres(TgIBSCBSCredPres& c, const TRUVeXmlNode* no) {
    if (!no)
        return;
    c.pCredPres = decimal(no, f::gCredPres::pCredPres);
    c.vCredPres = decimal(no, f::gCredPres::vCredPres);
    c.vCredPresCondSus = decimal(no, f::gCredPres::vCredPresCondSus);
}

// Reads the groups that depend on the CST or on a credit, all direct children of IBSCBS. The tests
// are independent and ignore the CST, so whatever the file holds reaches the model, even a group
// that GerarIBSCBS would not write for that code.
void lerEspeciais(TIBSCBS& g, const TRUVeXmlNode* ANode) {
    if (const TRUVeXmlNode* no = filho(ANode, "gIBSCBSMono")) {
        TgIBSCBSMono& m = g.gIBSCBSMono;
        if (const TRUVeXmlNode* s = filho(no, "gMonoPadrao")) {
            m.gMonoPadrao.qBCMono = decimal(s, f::gMonoPadrao::qBCMono);
            m.gMonoPadrao.adRemIBS = decimal(s, f::gMonoPadrao::adRemIBS);
            m.gMonoPadrao.adRemCBS = decimal(s, f::gMonoPadrao::adRemCBS);
            m.gMonoPadrao.vIBSMono = decimal(s, f::gMonoPadrao::vIBSMono);
            m.gMonoPadrao.vCBSMono = decimal(s, f::gMonoPadrao::vCBSMono);
        }
        if (const TRUVeXmlNode* s = filho(no, "gMonoReten")) {
            m.gMonoReten.qBCMonoReten = decimal(s, f::gMonoReten::qBCMonoReten);
            m.gMonoReten.adRemIBSReten = decimal(s, f::gMonoReten::adRemIBSReten);
            m.gMonoReten.vIBSMonoReten = decimal(s, f::gMonoReten::vIBSMonoReten);
            m.gMonoReten.adRemCBSReten = decimal(s, f::gMonoReten::adRemCBSReten);
            m.gMonoReten.vCBSMonoReten = decimal(s, f::gMonoReten::vCBSMonoReten);
        }
        if (const TRUVeXmlNode* s = filho(no, "gMonoRet")) {
            m.gMonoRet.qBCMonoRet = decimal(s, f::gMonoRet::qBCMonoRet);
            m.gMonoRet.adRemIBSRet = decimal(s, f::gMonoRet::adRemIBSRet);
            m.gMonoRet.vIBSMonoRet = decimal(s, f::gMonoRet::vIBSMonoRet);
            m.gMonoRet.adRemCBSRet = decimal(s, f::gMonoRet::adRemCBSRet);
            m.gMonoRet.vCBSMonoRet = decimal(s, f::gMonoRet::vCBSMonoRet);
        }
        if (const TRUVeXmlNode* s = filho(no, "gMonoDif")) {
            m.gMonoDif.pDifIBS = decimal(s, f::gMonoDif::pDifIBS);
            m.gMonoDif.vIBSMonoDif = decimal(s, f::gMonoDif::vIBSMonoDif);
            m.gMonoDif.pDifCBS = decimal(s, f::gMonoDif::pDifCBS);
            m.gMonoDif.vCBSMonoDif = decimal(s, f::gMonoDif::vCBSMonoDif);
        }
        // The item totals belong to gIBSCBSMono itself, so they are read from the outer node even
        // when none of the four subgroups is present.
        m.vTotIBSMonoItem = decimal(no, f::gIBSCBSMono::vTotIBSMonoItem);
        m.vTotCBSMonoItem = decimal(no, f::gIBSCBSMono::vTotCBSMonoItem);
    }
    if (const TRUVeXmlNode* no = filho(ANode, "gTransfCred")) {
        g.gTransfCred.vIBS = decimal(no, f::gTransfCred::vIBS);
        g.gTransfCred.vCBS = decimal(no, f::gTransfCred::vCBS);
    }
    if (const TRUVeXmlNode* no = filho(ANode, "gAjusteCompet")) {
        // Unlike the amounts around it, a bad month raises. The groups read before this point are
        // then already in g, so the object is left partly filled.
        g.gAjusteCompet.competApur = competencia(no, f::gAjusteCompet::competApur);
        g.gAjusteCompet.vIBS = decimal(no, f::gAjusteCompet::vIBS);
        g.gAjusteCompet.vCBS = decimal(no, f::gAjusteCompet::vCBS);
    }
    // Takes the IBSCBS node, not the child, which is why there is no filho call or null test here.
    talvex::dfe::ibscbs::lerEstornoCred(ANode, g.gEstornoCred, &decimal);
    if (const TRUVeXmlNode* no = filho(ANode, "gCredPresOper")) {
        TgCredPresOper& c = g.gCredPresOper;
        c.vBCCredPres = decimal(no, f::gCredPresOper::vBCCredPres);
        c.cCredPres = StrTocCredPres(texto(no, f::gCredPresOper::cCredPres));
        lerCredPres(c.gIBSCredPres, filho(no, "gIBSCredPres"));
        lerCredPres(c.gCBSCredPres, filho(no, "gCBSCredPres"));
    }
    if (const TRUVeXmlNode* no = filho(ANode, "gCredPresIBSZFM")) {
        TCredPresIBSZFM& z = g.gCredPresIBSZFM;
        z.competApur = competencia(no, f::gCredPresIBSZFM::competApur);
        z.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(texto(no, f::gCredPresIBSZFM::tpCredPresIBSZFM));
        z.vCredPresIBSZFM = decimal(no, f::gCredPresIBSZFM::vCredPresIBSZFM);
    }
}

// Whether any of the amounts is above zero: an all-zero totals group is not written.
bool algumValorPositivo(std::initializer_list<double> valores) {
    // Negative amounts do not count: {-5, 0} gives false, {0, 0.01} gives true. An empty list
    // gives false too.
    for (double v : valores)
        if (v > 0)
            return true;
    return false;
}

} // namespace

namespace talvex::nfe::reforma {

// Entry point for the item's IBSCBS group. It reads the codes first, then the regular group and
// the special ones, without letting the CST decide what is read.
void LerIBSCBS(TIBSCBS& g, const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    g.CST = StrToCSTIBSCBS(texto(ANode, f::IBSCBS::CST));
    g.cClassTrib = texto(ANode, f::IBSCBS::cClassTrib);
    const QString doacao = texto(ANode, f::IBSCBS::indDoacao);
    // Three outcomes: "1" is yes, "0" is no, and anything else, including an absent element, is
    // not informed. GerarIBSCBS writes the field only for yes, so a "0" that was read does not
    // reappear in the output.
    g.indDoacao = doacao == QLatin1String("1")   ? TIndicadorEx::tieSim
                  : doacao == QLatin1String("0") ? TIndicadorEx::tieNao
                                                 : TIndicadorEx::tieNenhum;
    lergIBSCBS(g.gIBSCBS, filho(ANode, "gIBSCBS"));
    lerEspeciais(g, ANode);
}

void LerIS(TgIS& g, const TRUVeXmlNode* ANode) {
    // A missing group leaves g untouched; a blank CSTIS later makes GerarIS write nothing.
    if (!ANode)
        return;
    g.CSTIS = texto(ANode, f::IS::CSTIS);
    g.cClassTribIS = texto(ANode, f::IS::cClassTribIS);
    g.vBCIS = decimal(ANode, f::IS::vBCIS);
    g.pIS = decimal(ANode, f::IS::pIS);
    g.pISEspec = decimal(ANode, f::IS::pISEspec);
    g.uTrib = texto(ANode, f::IS::uTrib);
    g.qTrib = decimal(ANode, f::IS::qTrib);
    g.vIS = decimal(ANode, f::IS::vIS);
}

// The selective tax of an item and of the document: what a read document carries is written back.
Node GerarIS(TNFeXmlWriter& w, const TgIS& g) {
    // A blank CSTIS ends the group whatever the amounts are; spaces alone count as blank. The
    // classification is not tested here.
    if (g.CSTIS.trimmed().isEmpty())
        return nullptr;
    Node no = w.CreateElement(QStringLiteral("IS"));
    // Borrowed pointer for the lambda; no keeps ownership of the element until it is returned.
    TRUVeXmlNode* p = no.get();
    const auto campo = [&](const talvex::dfe::Campo& c, const QVariant& v) {
        // escreverCampo may give back no node for a field, and only a real one is appended.
        if (Node n = talvex::dfe::escreverCampo(w, c, v, 1))
            p->AppendChild(std::move(n));
    };
    campo(f::IS::CSTIS, g.CSTIS);
    campo(f::IS::cClassTribIS, g.cClassTribIS);
    // One positive amount among the three opens the whole block, and the other two then go along
    // even at zero. With vBCIS 100, pIS 0 and vIS 0, all three are passed on. A positive pISEspec
    // alone does not open it.
    if (g.vBCIS > 0 || g.pIS > 0 || g.vIS > 0) {
        campo(f::IS::vBCIS, g.vBCIS);
        campo(f::IS::pIS, g.pIS);
        if (g.pISEspec > 0)
            campo(f::IS::pISEspec, g.pISEspec);
        // Unit and quantity travel as a pair: without a unit, qTrib is left out even when it is
        // above zero.
        if (!g.uTrib.trimmed().isEmpty()) {
            campo(f::IS::uTrib, g.uTrib);
            campo(f::IS::qTrib, g.qTrib);
        }
        campo(f::IS::vIS, g.vIS);
    }
    return no;
}

Node GerarISTot(TNFeXmlWriter& w, const TISTot& t) {
    // Written as a negated comparison so that a NaN is turned away together with zero and negative
    // totals.
    if (!(t.vIS > 0))
        return nullptr;
    talvex::dfe::GrupoWriter no(w, QStringLiteral("ISTot"));
    no.campo(f::ISTot::vIS, t.vIS);
    return no.fechar();
}

Node GerarDFeReferenciado(TNFeXmlWriter& w, const TDFeReferenciado& ref) {
    // The trimmed key is used for the blank test, the output and the validation, so spaces around
    // it neither reach the XML nor make the check fail.
    const QString chave = ref.chaveAcesso.trimmed();
    if (chave.isEmpty())
        return nullptr;
    talvex::dfe::GrupoWriter no(w, QStringLiteral("DFeReferenciado"));
    no.campo(f::DFeReferenciado::chaveAcesso, chave);
    // A key that fails the check is still written; the failure is noted against the field and the
    // group is returned all the same.
    if (!RUVeDFeUtil::ValidarChave(chave))
        no.invalido(f::DFeReferenciado::chaveAcesso);
    no.campo(f::DFeReferenciado::nItem, ref.nItem);
    return no.fechar();
}

void LerDFeReferenciado(TDFeReferenciado& ref, const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    ref.chaveAcesso = texto(ANode, f::DFeReferenciado::chaveAcesso);
    ref.nItem = inteiro(ANode, f::DFeReferenciado::nItem);
}

// Takes the total node and fills two separate parts of the model. Selective tax has to come first,
// because the function returns as soon as IBSCBSTot is missing and would otherwise skip ISTot.
void LerTotais(TTotal& total, const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    if (const TRUVeXmlNode* is = filho(ANode, "ISTot"))
        total.ISTot.vIS = decimal(is, f::ISTot::vIS);
    const TRUVeXmlNode* no = filho(ANode, "IBSCBSTot");
    if (!no)
        return;
    TIBSCBSTot& t = total.IBSCBSTot;
    t.vBCIBSCBS = decimal(no, f::IBSCBSTot::vBCIBSCBS);
    // Each level is tested on its own, so an absent subgroup keeps the values the model already
    // had while its siblings are still read.
    if (const TRUVeXmlNode* g = filho(no, "gIBS")) {
        if (const TRUVeXmlNode* uf = filho(g, "gIBSUF")) {
            t.gIBS.gIBSUFTot.vDif = decimal(uf, f::gIBSUFTot::vDif);
            t.gIBS.gIBSUFTot.vDevTrib = decimal(uf, f::gIBSUFTot::vDevTrib);
            t.gIBS.gIBSUFTot.vIBSUF = decimal(uf, f::gIBSUFTot::vIBSUF);
        }
        if (const TRUVeXmlNode* mun = filho(g, "gIBSMun")) {
            t.gIBS.gIBSMunTot.vDif = decimal(mun, f::gIBSMunTot::vDif);
            t.gIBS.gIBSMunTot.vDevTrib = decimal(mun, f::gIBSMunTot::vDevTrib);
            t.gIBS.gIBSMunTot.vIBSMun = decimal(mun, f::gIBSMunTot::vIBSMun);
        }
        // These three stand directly under gIBS, beside the state and municipal subgroups. vIBS is
        // the figure from the file, not a sum of the two shares.
        t.gIBS.vIBS = decimal(g, f::gIBSTot::vIBS);
        t.gIBS.vCredPres = decimal(g, f::gIBSTot::vCredPres);
        t.gIBS.vCredPresCondSus = decimal(g, f::gIBSTot::vCredPresCondSus);
    }
    if (const TRUVeXmlNode* g = filho(no, "gCBS")) {
        t.gCBS.vDif = decimal(g, f::gCBSTot::vDif);
        t.gCBS.vDevTrib = decimal(g, f::gCBSTot::vDevTrib);
        t.gCBS.vCBS = decimal(g, f::gCBSTot::vCBS);
        t.gCBS.vCredPres = decimal(g, f::gCBSTot::vCredPres);
        t.gCBS.vCredPresCondSus = decimal(g, f::gCBSTot::vCredPresCondSus);
    }
    if (const TRUVeXmlNode* g = filho(no, "gMono")) {
        t.gMono.vIBSMono = decimal(g, f::gMonoTot::vIBSMono);
        t.gMono.vCBSMono = decimal(g, f::gMonoTot::vCBSMono);
        t.gMono.vIBSMonoReten = decimal(g, f::gMonoTot::vIBSMonoReten);
        t.gMono.vCBSMonoReten = decimal(g, f::gMonoTot::vCBSMonoReten);
        t.gMono.vIBSMonoRet = decimal(g, f::gMonoTot::vIBSMonoRet);
        t.gMono.vCBSMonoRet = decimal(g, f::gMonoTot::vCBSMonoRet);
    }
    // Takes the IBSCBSTot node itself, just as the item version takes the IBSCBS node.
    talvex::dfe::ibscbs::lerEstornoCred(no, t.gEstornoCred, &decimal);
}

} // namespace talvex::nfe::reforma

// The tax-reform totals, written by the total group.

TNFeXmlWriter::Node TNFeXmlWriter::GerarIBSCBSTot() {
    // Builds the totals from the model without summing any items. There is no early return: the
    // base is handed over even at zero, and only the groups below depend on their amounts. The
    // order of the calls matters, since the NF-e schema fixes the sequence of elements.
    const TIBSCBSTot& t = FNFe->Total.IBSCBSTot;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("IBSCBSTot"));
    no.campo(f::IBSCBSTot::vBCIBSCBS, t.vBCIBSCBS, 1);
    // For example, with vIBSUF 10 and everything else zero the condition is false and gIBS is left
    // out; setting vIBS to 10 as well brings in the group with both shares.
    const TgIBSTot& ibs = t.gIBS;
    // The UF and municipal values alone do not make the group.
    if (algumValorPositivo({ibs.vIBS, ibs.vCredPres, ibs.vCredPresCondSus, ibs.gIBSUFTot.vDif,
                            ibs.gIBSUFTot.vDevTrib, ibs.gIBSMunTot.vDif, ibs.gIBSMunTot.vDevTrib}))
        no.anexar(GerargIBSTot(ibs));
    const TgCBSTot& cbs = t.gCBS;
    // All five CBS amounts take part in this test, so any one of them above zero brings the group,
    // with the other four passed on as they are.
    if (algumValorPositivo({cbs.vDif, cbs.vDevTrib, cbs.vCBS, cbs.vCredPres, cbs.vCredPresCondSus})) {
        talvex::dfe::GrupoWriter g(*this, QStringLiteral("gCBS"));
        g.campo(f::gCBSTot::vDif, cbs.vDif, 1);
        g.campo(f::gCBSTot::vDevTrib, cbs.vDevTrib, 1);
        g.campo(f::gCBSTot::vCBS, cbs.vCBS, 1);
        g.campo(f::gCBSTot::vCredPres, cbs.vCredPres, 1);
        g.campo(f::gCBSTot::vCredPresCondSus, cbs.vCredPresCondSus, 1);
        no.anexar(g.fechar());
    }
    const TgMono& m = t.gMono;
    if (algumValorPositivo(
            {m.vIBSMono, m.vCBSMono, m.vIBSMonoReten, m.vCBSMonoReten, m.vIBSMonoRet, m.vCBSMonoRet})) {
        talvex::dfe::GrupoWriter g(*this, QStringLiteral("gMono"));
        g.campo(f::gMonoTot::vIBSMono, m.vIBSMono, 1);
        g.campo(f::gMonoTot::vCBSMono, m.vCBSMono, 1);
        g.campo(f::gMonoTot::vIBSMonoReten, m.vIBSMonoReten, 1);
        g.campo(f::gMonoTot::vCBSMonoReten, m.vCBSMonoReten, 1);
        g.campo(f::gMonoTot::vIBSMonoRet, m.vIBSMonoRet, 1);
        g.campo(f::gMonoTot::vCBSMonoRet, m.vCBSMonoRet, 1);
        no.anexar(g.fechar());
    }
    // The reversal group needs a positive IBS or CBS amount here; the item version in GerarIBSCBS
    // has one more way in.
    const TgEstornoCred& e = t.gEstornoCred;
    if (algumValorPositivo({e.vIBSEstCred, e.vCBSEstCred}))
        no.anexar(talvex::dfe::ibscbs::gerarEstornoCred(*this, e));
    return no.fechar();
}

// Relies on GerarIBSCBSTot having decided that the group is due. Both shares are built without a
// test of their own, so a state vDif of 5 also brings a gIBSMun holding zeros.
TNFeXmlWriter::Node TNFeXmlWriter::GerargIBSTot(const TgIBSTot& ibs) {
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("gIBS"));
    talvex::dfe::GrupoWriter uf(*this, QStringLiteral("gIBSUF"));
    uf.campo(f::gIBSUFTot::vDif, ibs.gIBSUFTot.vDif, 1);
    uf.campo(f::gIBSUFTot::vDevTrib, ibs.gIBSUFTot.vDevTrib, 1);
    uf.campo(f::gIBSUFTot::vIBSUF, ibs.gIBSUFTot.vIBSUF, 1);
    no.anexar(uf.fechar());
    talvex::dfe::GrupoWriter mun(*this, QStringLiteral("gIBSMun"));
    mun.campo(f::gIBSMunTot::vDif, ibs.gIBSMunTot.vDif, 1);
    mun.campo(f::gIBSMunTot::vDevTrib, ibs.gIBSMunTot.vDevTrib, 1);
    mun.campo(f::gIBSMunTot::vIBSMun, ibs.gIBSMunTot.vIBSMun, 1);
    no.anexar(mun.fechar());
    no.campo(f::gIBSTot::vIBS, ibs.vIBS, 1);
    no.campo(f::gIBSTot::vCredPres, ibs.vCredPres, 1);
    no.campo(f::gIBSTot::vCredPresCondSus, ibs.vCredPresCondSus, 1);
    return no.fechar();
}

// The tax-reform group of an item.

TNFeXmlWriter::Node TNFeXmlWriter::GerarIBSCBS(const TIBSCBS& g) {
    const TNFe& n = *FNFe;
    // Both codes are needed. An item with a CST but an empty classification gets no group at all,
    // whatever its amounts.
    if (g.CST == TCSTIBSCBS::cstNenhum || g.cClassTrib.isEmpty())
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("IBSCBS"));
    no.campo(f::IBSCBS::CST, CSTIBSCBSToStr(g.CST), 1);
    no.campo(f::IBSCBS::cClassTrib, g.cClassTrib, 1);
    // An explicit no is treated like not informed: neither puts the field in the XML.
    if (g.indDoacao == TIndicadorEx::tieSim)
        no.campo(f::IBSCBS::indDoacao, QStringLiteral("1"), 1);
    // At most one group of this chain is written. CST 620 is accepted in any model, 800 and 811
    // only in model 55. For instance, CST 830 in another model fails every test and the item goes
    // out with its codes but none of these groups.
    if (comGrupoIBSCBS(n, g))
        no.anexar(GerargIBSCBS(g));
    else if (g.CST == TCSTIBSCBS::cst620)
        no.anexar(GerargIBSCBSMono(g));
    else if (g.CST == TCSTIBSCBS::cst800 && ehNFe(n))
        no.anexar(GerargTransfCred(g));
    else if (g.CST == TCSTIBSCBS::cst811 && ehNFe(n))
        no.anexar(GerargAjusteCompet(g));
    // A positive amount is enough in any model. In a model 55 debit note for stock loss the group
    // is written even when both amounts are zero.
    if (g.gEstornoCred.vIBSEstCred > 0 || g.gEstornoCred.vCBSEstCred > 0 ||
        (ehNFe(n) && n.Ide.tpNFDebito == TtpNFDebito::tdPerdaEmEstoque))
        no.anexar(talvex::dfe::ibscbs::gerarEstornoCred(*this, g.gEstornoCred));
    // The two presumed-credit groups exclude each other and gCredPresOper wins: if both codes are
    // set, the ZFM credit is not written.
    if (g.gCredPresOper.cCredPres != TcCredPres::cpNenhum)
        no.anexar(GerargCredPresOper(g));
    else if (g.gCredPresIBSZFM.tpCredPresIBSZFM != TTpCredPresIBSZFM::tcpNenhum)
        no.anexar(GerargCredPresIBSZFM(g));
    return no.fechar();
}

// Writes the regular group in schema order: base, state share, municipal share, IBS total, CBS,
// and then the two optional groups. vIBS comes from the model and is not checked against the
// shares.
TNFeXmlWriter::Node TNFeXmlWriter::GerargIBSCBS(const TIBSCBS& g) {
    const TNFe& n = *FNFe;
    const TgIBSCBS& s = g.gIBSCBS;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("gIBSCBS"));
    no.campo(f::gIBSCBS::vBC, s.vBC, 1);
    // A property of the document rather than of the item, so it is worked out once and passed on
    // for all three shares.
    const bool reducao = compraGovernamental(n);
    // The share is a generic parameter because the three group types differ, though each has gDif,
    // gDevTrib and gRed. Their rate and value members carry different names, so those two are
    // passed separately.
    const auto tributo = [&](const char* tag, const talvex::dfe::Campo& cAliq, double aliq, const auto& t,
                             const talvex::dfe::Campo& cEfet, const talvex::dfe::Campo& cValor,
                             double valor) {
        return talvex::dfe::ibscbs::gerarTributo(
            *this, QString::fromUtf8(tag),
            {f::gDif::pDif, f::gDif::vDif, f::gDevTrib::vDevTrib, f::gRed::pRedAliq, cEfet}, cAliq, aliq,
            t.gDif, t.gDevTrib, t.gRed, reducao, cValor, valor);
    };
    no.anexar(tributo("gIBSUF", f::gIBSUF::pIBSUF, s.gIBSUF.pIBSUF, s.gIBSUF, f::gIBSUF::pAliqEfet,
                      f::gIBSUF::vIBSUF, s.gIBSUF.vIBSUF));
    no.anexar(tributo("gIBSMun", f::gIBSMun::pIBSMun, s.gIBSMun.pIBSMun, s.gIBSMun, f::gIBSMun::pAliqEfet,
                      f::gIBSMun::vIBSMun, s.gIBSMun.vIBSMun));
    no.campo(f::gIBSCBS::vIBS, s.vIBS, 1);
    no.anexar(
        tributo("gCBS", f::gCBS::pCBS, s.gCBS.pCBS, s.gCBS, f::gCBS::pAliqEfet, f::gCBS::vCBS, s.gCBS.vCBS));
    // The regular-taxation group hangs on its own CSTReg alone; its amounts are not looked at.
    if (s.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum)
        no.anexar(talvex::dfe::ibscbs::gerarTribRegular(*this, s.gTribRegular));
    if (compraGovernamental(n))
        no.anexar(talvex::dfe::ibscbs::gerarTribCompraGov(*this, s.gTribCompraGov));
    return no.fechar();
}

// Builds the single-phase group for CST 620. Its four subgroups are decided one by one, so any mix
// of them can appear.
TNFeXmlWriter::Node TNFeXmlWriter::GerargIBSCBSMono(const TIBSCBS& g) {
    const TgIBSCBSMono& m = g.gIBSCBSMono;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("gIBSCBSMono"));
    const TgMonoPadrao& pa = m.gMonoPadrao;
    // A new document leaves out a group with only its quantity; one read from a file that carried it keeps
    // it.
    const bool lido = FNFe->lidoDeArquivo;
    // With qBCMono 50 and no rate or value, a new document drops the subgroup, while one marked by
    // LerXml through lidoDeArquivo keeps it. A quantity of zero brings nothing in either case.
    if (algumValorPositivo({pa.adRemIBS, pa.adRemCBS, pa.vIBSMono, pa.vCBSMono}) ||
        (lido && pa.qBCMono > 0)) {
        talvex::dfe::GrupoWriter s(*this, QStringLiteral("gMonoPadrao"));
        s.campo(f::gMonoPadrao::qBCMono, pa.qBCMono, 0);
        s.campo(f::gMonoPadrao::adRemIBS, pa.adRemIBS, 1);
        s.campo(f::gMonoPadrao::adRemCBS, pa.adRemCBS, 1);
        s.campo(f::gMonoPadrao::vIBSMono, pa.vIBSMono, 1);
        s.campo(f::gMonoPadrao::vCBSMono, pa.vCBSMono, 1);
        no.anexar(s.fechar());
    }
    const TgMonoReten& re = m.gMonoReten;
    if (algumValorPositivo({re.adRemIBSReten, re.vIBSMonoReten, re.adRemCBSReten, re.vCBSMonoReten}) ||
        (lido && re.qBCMonoReten > 0)) {
        talvex::dfe::GrupoWriter s(*this, QStringLiteral("gMonoReten"));
        // Here each rate is followed by its value, while gMonoPadrao lists both rates first. Keep
        // both sequences, since element order is part of the schema.
        s.campo(f::gMonoReten::qBCMonoReten, re.qBCMonoReten, 0);
        s.campo(f::gMonoReten::adRemIBSReten, re.adRemIBSReten, 1);
        s.campo(f::gMonoReten::vIBSMonoReten, re.vIBSMonoReten, 1);
        s.campo(f::gMonoReten::adRemCBSReten, re.adRemCBSReten, 1);
        s.campo(f::gMonoReten::vCBSMonoReten, re.vCBSMonoReten, 1);
        no.anexar(s.fechar());
    }
    const TgMonoRet& rt = m.gMonoRet;
    // Follows the same rule as the two groups above: a rate or value opens it, and a quantity
    // alone does so only in a document that was read.
    if (algumValorPositivo({rt.adRemIBSRet, rt.vIBSMonoRet, rt.adRemCBSRet, rt.vCBSMonoRet}) ||
        (lido && rt.qBCMonoRet > 0)) {
        talvex::dfe::GrupoWriter s(*this, QStringLiteral("gMonoRet"));
        s.campo(f::gMonoRet::qBCMonoRet, rt.qBCMonoRet, 0);
        s.campo(f::gMonoRet::adRemIBSRet, rt.adRemIBSRet, 1);
        s.campo(f::gMonoRet::vIBSMonoRet, rt.vIBSMonoRet, 1);
        s.campo(f::gMonoRet::adRemCBSRet, rt.adRemCBSRet, 1);
        s.campo(f::gMonoRet::vCBSMonoRet, rt.vCBSMonoRet, 1);
        no.anexar(s.fechar());
    }
    const TgMonoDif& di = m.gMonoDif;
    // This group has no quantity, so whether the document was read makes no difference.
    if (algumValorPositivo({di.pDifIBS, di.vIBSMonoDif, di.pDifCBS, di.vCBSMonoDif})) {
        talvex::dfe::GrupoWriter s(*this, QStringLiteral("gMonoDif"));
        s.campo(f::gMonoDif::pDifIBS, di.pDifIBS, 1);
        s.campo(f::gMonoDif::vIBSMonoDif, di.vIBSMonoDif, 1);
        s.campo(f::gMonoDif::pDifCBS, di.pDifCBS, 1);
        s.campo(f::gMonoDif::vCBSMonoDif, di.vCBSMonoDif, 1);
        no.anexar(s.fechar());
    }
    // Passed on unconditionally, so the item totals are there even when all four subgroups were
    // left out.
    no.campo(f::gIBSCBSMono::vTotIBSMonoItem, m.vTotIBSMonoItem, 1);
    no.campo(f::gIBSCBSMono::vTotCBSMonoItem, m.vTotCBSMonoItem, 1);
    return no.fechar();
}

// CST 800 in model 55 is the only condition, tested by the caller; zero amounts do not suppress
// the group.
TNFeXmlWriter::Node TNFeXmlWriter::GerargTransfCred(const TIBSCBS& g) {
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("gTransfCred"));
    no.campo(f::gTransfCred::vIBS, g.gTransfCred.vIBS, 1);
    no.campo(f::gTransfCred::vCBS, g.gTransfCred.vCBS, 1);
    return no.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerargAjusteCompet(const TIBSCBS& g) {
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("gAjusteCompet"));
    // An unset month does not stop the writing; mesApuracao puts 1899-12 in its place.
    no.campo(f::gAjusteCompet::competApur, mesApuracao(g.gAjusteCompet.competApur), 1);
    no.campo(f::gAjusteCompet::vIBS, g.gAjusteCompet.vIBS, 1);
    no.campo(f::gAjusteCompet::vCBS, g.gAjusteCompet.vCBS, 1);
    return no.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerargCredPresOper(const TIBSCBS& g) {
    const TgCredPresOper& c = g.gCredPresOper;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("gCredPresOper"));
    no.campo(f::gCredPresOper::vBCCredPres, c.vBCCredPres, 1);
    no.campo(f::gCredPresOper::cCredPres, cCredPresToStr(c.cCredPres), 1);
    // Either share may come back null when its rate is not positive, so the group can end up with
    // one share, or with just the base and the code.
    no.anexar(gerarCredPres(g, "gIBSCredPres", c.gIBSCredPres));
    no.anexar(gerarCredPres(g, "gCBSCredPres", c.gCBSCredPres));
    return no.fechar();
}

// Builds the IBS or the CBS share of the credit; the tag tells them apart, as both have the same
// fields.
TNFeXmlWriter::Node TNFeXmlWriter::gerarCredPres(const TIBSCBS& g, const char* tag,
                                                 const TgIBSCBSCredPres& c) {
    // The rate decides, not the value: a vCredPres of 12 with a rate of zero writes nothing.
    if (c.pCredPres <= 0)
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QString::fromUtf8(tag));
    no.campo(f::gCredPres::pCredPres, c.pCredPres, 1);
    // Either the value under suspensive condition or the plain value, never both.
    if (c.vCredPresCondSus > 0)
        no.campo(f::gCredPres::vCredPresCondSus, c.vCredPresCondSus, 1);
    else
        no.campo(f::gCredPres::vCredPres, c.vCredPres, 1);
    return no.fechar();
}

// Reached only when no operation credit code is set and a ZFM credit type is. The amount is not
// tested, so a zero credit is still written.
TNFeXmlWriter::Node TNFeXmlWriter::GerargCredPresIBSZFM(const TIBSCBS& g) {
    const TCredPresIBSZFM& z = g.gCredPresIBSZFM;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("gCredPresIBSZFM"));
    no.campo(f::gCredPresIBSZFM::competApur, mesApuracao(z.competApur), 1);
    no.campo(f::gCredPresIBSZFM::tpCredPresIBSZFM, TpCredPresIBSZFMToStr(z.tpCredPresIBSZFM), 1);
    no.campo(f::gCredPresIBSZFM::vCredPresIBSZFM, z.vCredPresIBSZFM, 1);
    return no.fechar();
}
