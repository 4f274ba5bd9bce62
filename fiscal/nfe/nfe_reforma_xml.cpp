// The tax-reform groups of the item: writing and reading.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_reforma.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/base/convert_error.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
using talvex::nfe::reforma::Node;

namespace {

const char* const dCST = "Código da situação tributária ";
const char* const dClassTrib = "Código de Classificação Tributária do IBS e CBS";
const char* const dAliquota = "Valor da alíquota";
const char* const dTributo = "Valor do Tributo";

class GeradorIBSCBS {
public:
    GeradorIBSCBS(TNFeXmlWriter& w, int i) : w(w), n(w.NFe()), g(n.Det[i]->Imposto.IBSCBS) {}

    Node ibscbs() {
        if (g.CST == TCSTIBSCBS::cstNenhum || g.cClassTrib.isEmpty())
            return nullptr;
        Node no = grupo("IBSCBS");
        TRUVeXmlNode* p = no.get();
        str(p, "UB12", "CST", 3, 3, CSTIBSCBSToStr(g.CST), dCST);
        str(p, "UB13", "cClassTrib", 6, 6, g.cClassTrib, dClassTrib);
        if (g.indDoacao == TIndicadorEx::tieSim)
            str(p, "#3", "indDoacao", 1, 1, QStringLiteral("1"), "Informar quando doação");
        if (comGrupoIBSCBS())
            anexar(p, gIBSCBS());
        else if (g.CST == TCSTIBSCBS::cst620)
            anexar(p, gIBSCBSMono());
        else if (g.CST == TCSTIBSCBS::cst800 && nfe())
            anexar(p, gTransfCred());
        else if (g.CST == TCSTIBSCBS::cst811 && nfe())
            anexar(p, gAjusteCompet());
        if (g.gEstornoCred.vIBSEstCred > 0 || g.gEstornoCred.vCBSEstCred > 0 ||
            (nfe() && n.Ide.tpNFDebito == TtpNFDebito::tdPerdaEmEstoque))
            anexar(p, gEstornoCred());
        if (g.gCredPresOper.cCredPres != TcCredPres::cpNenhum)
            anexar(p, gCredPresOper());
        else if (g.gCredPresIBSZFM.tpCredPresIBSZFM != TTpCredPresIBSZFM::tcpNenhum)
            anexar(p, gCredPresIBSZFM());
        return no;
    }

private:
    TNFeXmlWriter& w;
    TNFe& n;
    const TIBSCBS& g;

    bool nfe() const { return n.Ide.modelo == 55; }
    bool compraGov() const {
        return n.Ide.gCompraGov.tpEnteGov != TtpEnteGov::tcgNenhum &&
               n.Ide.gCompraGov.tpOperGov != TtpOperGov::togNenhum;
    }

    bool comGrupoIBSCBS() const {
        switch (g.CST) {
        case TCSTIBSCBS::cst000:
        case TCSTIBSCBS::cst200:
        case TCSTIBSCBS::cst220:
        case TCSTIBSCBS::cst510:
            return true;
        case TCSTIBSCBS::cst515:
        case TCSTIBSCBS::cst550:
        case TCSTIBSCBS::cst830:
            return nfe();
        default:
            return false;
        }
    }

    Node grupo(const char* tag) { return w.CreateElement(QString::fromUtf8(tag)); }
    static void anexar(TRUVeXmlNode* p, Node filho) {
        if (filho)
            p->AppendChild(std::move(filho));
    }
    void campo(TRUVeXmlNode* p, T tipo, const char* id, const char* tag, int min, int max,
               const QVariant& valor, const char* descr) {
        anexar(p, w.AddNode(tipo, QString::fromUtf8(id), QString::fromUtf8(tag), min, max, 1, valor,
                            QString::fromUtf8(descr)));
    }
    void str(TRUVeXmlNode* p, const char* id, const char* tag, int min, int max, const QString& v,
             const char* descr) {
        campo(p, T::tcStr, id, tag, min, max, v, descr);
    }
    void de2(TRUVeXmlNode* p, const char* id, const char* tag, double v, const char* descr) {
        campo(p, T::tcDe2, id, tag, 1, 15, v, descr);
    }
    void de4(TRUVeXmlNode* p, const char* id, const char* tag, double v, const char* descr) {
        campo(p, T::tcDe4, id, tag, 1, 7, v, descr);
    }

    Node gIBSCBS() {
        const TgIBSCBS& s = g.gIBSCBS;
        Node no = grupo("gIBSCBS");
        TRUVeXmlNode* p = no.get();
        de2(p, "UB16", "vBC", s.vBC, "Valor da BC do ICMS");
        anexar(p, tributo("gIBSUF", "pIBSUF", s.gIBSUF.pIBSUF, "Alíquota do IBS de competência das UF",
                          s.gIBSUF.gDif, s.gIBSUF.gDevTrib, s.gIBSUF.gRed, "UB28",
                          "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo",
                          "UB35", "vIBSUF", s.gIBSUF.vIBSUF, "Valor do IBS de competência da UF"));
        anexar(p,
               tributo("gIBSMun", "pIBSMun", s.gIBSMun.pIBSMun, "Alíquota do IBS de competência do Município",
                       s.gIBSMun.gDif, s.gIBSMun.gDevTrib, s.gIBSMun.gRed, "UB28",
                       "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo",
                       "UB35", "vIBSMun", s.gIBSMun.vIBSMun, "Valor do IBS de competência do Município"));
        de2(p, "UB35", "vIBS", s.vIBS, "Valor da IBS");
        anexar(p, tributo("gCBS", "pCBS", s.gCBS.pCBS, "Alíquota da CBS", s.gCBS.gDif, s.gCBS.gDevTrib,
                          s.gCBS.gRed, "UB28",
                          "Aliquota Efetiva do IBS de competência das UF que será aplicada a Base de Cálculo",
                          "UB83", "vCBS", s.gCBS.vCBS, "Valor da CBS"));
        if (s.gTribRegular.CSTReg != TCSTIBSCBS::cstNenhum)
            anexar(p, gTribRegular(s.gTribRegular));
        if (compraGov())
            anexar(p, gTribCompraGov(s.gTribCompraGov));
        return no;
    }

    // gIBSUF, gIBSMun and gCBS share one shape: the rate, the three optional sub-groups, the value.
    Node tributo(const char* tag, const char* tagAliq, double aliq, const char* dAliq, const TgDif& dif,
                 const TgDevTrib& dev, const TgRed& red, const char* idEfet, const char* dEfet,
                 const char* idValor, const char* tagValor, double valor, const char* dValor) {
        Node no = grupo(tag);
        TRUVeXmlNode* p = no.get();
        de4(p, "UB18", tagAliq, aliq, dAliq);
        if (dif.pDif > 0) {
            Node d = grupo("gDif");
            de4(d.get(), "UB22", "pDif", dif.pDif, "Percentual do diferimento");
            de2(d.get(), "UB23", "vDif", dif.vDif, "Valor do Diferimento");
            anexar(p, std::move(d));
        }
        if (dev.vDevTrib > 0) {
            Node d = grupo("gDevTrib");
            de2(d.get(), "UB25", "vDevTrib", dev.vDevTrib, "Valor do tributo devolvido");
            anexar(p, std::move(d));
        }
        if (red.pRedAliq > 0 || red.pAliqEfet > 0 || compraGov()) {
            Node r = grupo("gRed");
            de4(r.get(), "UB27", "pRedAliq", red.pRedAliq, "Percentual da redução de alíquota");
            de4(r.get(), idEfet, "pAliqEfet", red.pAliqEfet, dEfet);
            anexar(p, std::move(r));
        }
        de2(p, idValor, tagValor, valor, dValor);
        return no;
    }

    Node gTribRegular(const TgTribRegular& r) {
        Node no = grupo("gTribRegular");
        TRUVeXmlNode* p = no.get();
        str(p, "#56", "CSTReg", 3, 3, CSTIBSCBSToStr(r.CSTReg), dCST);
        str(p, "#57", "cClassTribReg", 6, 6, r.cClassTribReg, dClassTrib);
        de4(p, "#58", "pAliqEfetRegIBSUF", r.pAliqEfetRegIBSUF, dAliquota);
        de2(p, "#59", "vTribRegIBSUF", r.vTribRegIBSUF, dTributo);
        de4(p, "#60", "pAliqEfetRegIBSMun", r.pAliqEfetRegIBSMun, dAliquota);
        de2(p, "#61", "vTribRegIBSMun", r.vTribRegIBSMun, dTributo);
        de4(p, "#62", "pAliqEfetRegCBS", r.pAliqEfetRegCBS, dAliquota);
        de2(p, "#63", "vTribRegCBS", r.vTribRegCBS, dTributo);
        return no;
    }

    static bool algum(std::initializer_list<double> valores) {
        for (double v : valores)
            if (v > 0)
                return true;
        return false;
    }
    // A month of assessment; a date never set stands as the zero date of the old calendars.
    static QString mes(const QDate& d) {
        return d.isValid() ? d.toString(QStringLiteral("yyyy-MM")) : QStringLiteral("1899-12");
    }
    void quantidade(TRUVeXmlNode* p, const char* id, const char* tag, double v, const char* descr) {
        anexar(p, w.AddNode(T::tcDe4, QString::fromUtf8(id), QString::fromUtf8(tag), 1, 15, 0, v,
                            QString::fromUtf8(descr)));
    }

    Node gIBSCBSMono() {
        const TgIBSCBSMono& m = g.gIBSCBSMono;
        Node no = grupo("gIBSCBSMono");
        TRUVeXmlNode* p = no.get();
        const TgMonoPadrao& pa = m.gMonoPadrao;
        if (algum({pa.adRemIBS, pa.adRemCBS, pa.vIBSMono, pa.vCBSMono})) {
            Node s = grupo("gMonoPadrao");
            quantidade(s.get(), "UB85", "qBCMono", pa.qBCMono, "Quantidade tributada");
            de4(s.get(), "UB86", "adRemIBS", pa.adRemIBS, "Alíquota ad rem do IBS");
            de4(s.get(), "UB87", "adRemCBS", pa.adRemCBS, "Alíqutoa ad rem da CBS");
            de2(s.get(), "UB88", "vIBSMono", pa.vIBSMono, "Valor do IBS monofásico");
            de2(s.get(), "UB89", "vCBSMono", pa.vCBSMono, "Valor da CBS monofásica");
            anexar(p, std::move(s));
        }
        const TgMonoReten& re = m.gMonoReten;
        if (algum({re.adRemIBSReten, re.vIBSMonoReten, re.adRemCBSReten, re.vCBSMonoReten})) {
            Node s = grupo("gMonoReten");
            quantidade(s.get(), "UB91", "qBCMonoReten", re.qBCMonoReten,
                       "Quantidade tributada sujeita a retenção");
            de4(s.get(), "UB92", "adRemIBSReten", re.adRemIBSReten,
                "Alíquota ad rem do imposto sujeito a retenção");
            de2(s.get(), "UB93", "vIBSMonoReten", re.vIBSMonoReten,
                "Valor do IBS monofásico sujeito a retenção");
            de4(s.get(), "UB92", "adRemCBSReten", re.adRemCBSReten,
                "Alíquota ad rem do imposto sujeito a retenção");
            de2(s.get(), "UB93", "vCBSMonoReten", re.vCBSMonoReten,
                "Valor da CBS monofásica sujeita a retenção");
            anexar(p, std::move(s));
        }
        const TgMonoRet& rt = m.gMonoRet;
        if (algum({rt.adRemIBSRet, rt.vIBSMonoRet, rt.adRemCBSRet, rt.vCBSMonoRet})) {
            Node s = grupo("gMonoRet");
            quantidade(s.get(), "UB91", "qBCMonoRet", rt.qBCMonoRet,
                       "Quantidade tributada retida anteriormente");
            de4(s.get(), "UB92", "adRemIBSRet", rt.adRemIBSRet,
                "Alíquota ad rem do imposto retido anteriormente");
            de2(s.get(), "UB93", "vIBSMonoRet", rt.vIBSMonoRet,
                "Valor do IBS monofásico retido anteriormente");
            de4(s.get(), "UB92", "adRemCBSRet", rt.adRemCBSRet,
                "Alíquota ad rem do imposto retido anteriormente");
            de2(s.get(), "UB93", "vCBSMonoRet", rt.vCBSMonoRet,
                "Valor da CBS monofásica retida anteriormente");
            anexar(p, std::move(s));
        }
        const TgMonoDif& di = m.gMonoDif;
        if (algum({di.pDifIBS, di.vIBSMonoDif, di.pDifCBS, di.vCBSMonoDif})) {
            Node s = grupo("gMonoDif");
            de4(s.get(), "UB100", "pDifIBS", di.pDifIBS, "Percentual do diferimento do imposto monofásico");
            de2(s.get(), "UB101", "vIBSMonoDif", di.vIBSMonoDif, "Valor do IBS mono diferido.");
            de4(s.get(), "UB102", "pDifCBS", di.pDifCBS, "Percentual do diferimento do imposto monofásico");
            de2(s.get(), "UB103", "vCBSMonoDif", di.vCBSMonoDif, "Valor do CBS Mono diferido.");
            anexar(p, std::move(s));
        }
        de2(p, "UB104", "vTotIBSMonoItem", m.vTotIBSMonoItem, "Total de IBS Monofásico.");
        de2(p, "UB105", "vTotCBSMonoItem", m.vTotCBSMonoItem, "Total da CBS Monofásica");
        return no;
    }

    Node gTransfCred() {
        Node no = grupo("gTransfCred");
        de2(no.get(), "UB85", "vIBS", g.gTransfCred.vIBS, "Valor da IBS");
        de2(no.get(), "UB86", "vCBS", g.gTransfCred.vCBS, "Valor da CBS");
        return no;
    }

    Node gAjusteCompet() {
        Node no = grupo("gAjusteCompet");
        str(no.get(), "UB112", "competApur", 7, 7, mes(g.gAjusteCompet.competApur), "");
        de2(no.get(), "UB113", "vIBS", g.gAjusteCompet.vIBS, "Valor da IBS");
        de2(no.get(), "UB114", "vCBS", g.gAjusteCompet.vCBS, "Valor da CBS");
        return no;
    }

    Node gEstornoCred() {
        Node no = grupo("gEstornoCred");
        de2(no.get(), "#1", "vIBSEstCred", g.gEstornoCred.vIBSEstCred, "Valor do IBS a ser estornado");
        de2(no.get(), "#1", "vCBSEstCred", g.gEstornoCred.vCBSEstCred, "Valor do CBS a ser estornado");
        return no;
    }

    Node gCredPresOper() {
        const TgCredPresOper& c = g.gCredPresOper;
        Node no = grupo("gCredPresOper");
        TRUVeXmlNode* p = no.get();
        de2(p, "#1", "vBCCredPres", c.vBCCredPres,
            "Valor da Base de Cálculo do Crédito Presumido da Operação ");
        str(p, "#1", "cCredPres", 2, 2, cCredPresToStr(c.cCredPres),
            "Código de Classificação do Crédito Presumido");
        anexar(p, credPres("gIBSCredPres", c.gIBSCredPres));
        anexar(p, credPres("gCBSCredPres", c.gCBSCredPres));
        return no;
    }

    Node credPres(const char* tag, const TgIBSCBSCredPres& c) {
        if (c.pCredPres <= 0)
            return nullptr;
        Node no = grupo(tag);
        de4(no.get(), "UB57", "pCredPres", c.pCredPres, "Percentual do Crédito Presumido");
        // Either the value under suspensive condition or the plain value, never both.
        if (c.vCredPresCondSus > 0)
            de2(no.get(), "UB59", "vCredPresCondSus", c.vCredPresCondSus,
                "Valor do Crédito Presumido em condição suspensiva.");
        else
            de2(no.get(), "UB58", "vCredPres", c.vCredPres, "Valor do Crédito Presumido");
        return no;
    }

    Node gCredPresIBSZFM() {
        const TCredPresIBSZFM& z = g.gCredPresIBSZFM;
        Node no = grupo("gCredPresIBSZFM");
        str(no.get(), "UB132", "competApur", 7, 7, mes(z.competApur), "");
        str(no.get(), "UB133", "tpCredPresIBSZFM", 1, 15, TpCredPresIBSZFMToStr(z.tpCredPresIBSZFM),
            "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido "
            "na "
            "ZFM");
        de2(no.get(), "UB134", "vCredPresIBSZFM", z.vCredPresIBSZFM,
            "Valor do crédito presumido calculado sobre o saldo devedor apurado");
        return no;
    }

    Node gTribCompraGov(const TgTribCompraGov& c) {
        Node no = grupo("gTribCompraGov");
        TRUVeXmlNode* p = no.get();
        de4(p, "#1", "pAliqIBSUF", c.pAliqIBSUF, "Aliquota do IBS UF");
        de2(p, "#1", "vTribIBSUF", c.vTribIBSUF, "Valor da Tributação do IBS UF");
        de4(p, "#1", "pAliqIBSMun", c.pAliqIBSMun, "Aliquota do IBS Municipal");
        de2(p, "#1", "vTribIBSMun", c.vTribIBSMun, "Valor da Tributação do IBS Municipal");
        de4(p, "#1", "pAliqCBS", c.pAliqCBS, "Aliquota do CBS");
        de2(p, "#1", "vTribCBS", c.vTribCBS, "Valor da Tributação do CBS");
        return no;
    }
};

class GeradorTotais {
public:
    explicit GeradorTotais(TNFeXmlWriter& w) : w(w) {}

    Node ibscbsTot(const TIBSCBSTot& t) {
        Node no = grupo("IBSCBSTot");
        TRUVeXmlNode* p = no.get();
        de2(p, "W35", "vBCIBSCBS", t.vBCIBSCBS, "Valor total da BC do IBS e da CBS");
        const TgIBSTot& ibs = t.gIBS;
        // The UF and municipal values alone do not make the group.
        if (algum({ibs.vIBS, ibs.vCredPres, ibs.vCredPresCondSus, ibs.gIBSUFTot.vDif, ibs.gIBSUFTot.vDevTrib,
                   ibs.gIBSMunTot.vDif, ibs.gIBSMunTot.vDevTrib}))
            anexar(p, gIBS(ibs));
        const TgCBSTot& cbs = t.gCBS;
        if (algum({cbs.vDif, cbs.vDevTrib, cbs.vCBS, cbs.vCredPres, cbs.vCredPresCondSus})) {
            Node g = grupo("gCBS");
            de2(g.get(), "W53", "vDif", cbs.vDif, dDif);
            de2(g.get(), "W54", "vDevTrib", cbs.vDevTrib, dDevTrib);
            de2(g.get(), "W56", "vCBS", cbs.vCBS, "Valor da CBS");
            de2(g.get(), "W56a", "vCredPres", cbs.vCredPres, "Valor total do crédito presumido");
            de2(g.get(), "W56b", "vCredPresCondSus", cbs.vCredPresCondSus, dCondSus);
            anexar(p, std::move(g));
        }
        const TgMono& m = t.gMono;
        if (algum({m.vIBSMono, m.vCBSMono, m.vIBSMonoReten, m.vCBSMonoReten, m.vIBSMonoRet, m.vCBSMonoRet})) {
            Node g = grupo("gMono");
            de2(g.get(), "W58", "vIBSMono", m.vIBSMono, "Valor do IBS monofásico");
            de2(g.get(), "W59", "vCBSMono", m.vCBSMono, "Valor da CBS monofásica");
            de2(g.get(), "W58", "vIBSMonoReten", m.vIBSMonoReten,
                "Valor do IBS monofásico sujeito a retenção");
            de2(g.get(), "W59", "vCBSMonoReten", m.vCBSMonoReten,
                "Valor total da CBS monofásica sujeita a retenção");
            de2(g.get(), "W58", "vIBSMonoRet", m.vIBSMonoRet, "Valor do IBS monofásico retido anteriormente");
            de2(g.get(), "W59", "vCBSMonoRet", m.vCBSMonoRet, "Valor da CBS monofásica retida anteriormente");
            anexar(p, std::move(g));
        }
        const TgEstornoCred& e = t.gEstornoCred;
        if (algum({e.vIBSEstCred, e.vCBSEstCred})) {
            Node g = grupo("gEstornoCred");
            de2(g.get(), "#1", "vIBSEstCred", e.vIBSEstCred, "Valor do IBS a ser estornado");
            de2(g.get(), "#1", "vCBSEstCred", e.vCBSEstCred, "Valor do CBS a ser estornado");
            anexar(p, std::move(g));
        }
        return no;
    }

private:
    TNFeXmlWriter& w;
    static constexpr const char* dDif = "Valor do Diferimento";
    static constexpr const char* dDevTrib = "Valor do tributo devolvido";
    static constexpr const char* dCondSus = "Valor do Crédito Presumido em condição suspensiva.";

    static bool algum(std::initializer_list<double> valores) {
        for (double v : valores)
            if (v > 0)
                return true;
        return false;
    }
    Node grupo(const char* tag) { return w.CreateElement(QString::fromUtf8(tag)); }
    static void anexar(TRUVeXmlNode* p, Node filho) {
        if (filho)
            p->AppendChild(std::move(filho));
    }
    void de2(TRUVeXmlNode* p, const char* id, const char* tag, double v, const char* descr) {
        anexar(p, w.AddNode(T::tcDe2, QString::fromUtf8(id), QString::fromUtf8(tag), 1, 15, 1, v,
                            QString::fromUtf8(descr)));
    }

    Node gIBS(const TgIBSTot& ibs) {
        Node no = grupo("gIBS");
        TRUVeXmlNode* p = no.get();
        Node uf = grupo("gIBSUF");
        de2(uf.get(), "W38", "vDif", ibs.gIBSUFTot.vDif, dDif);
        de2(uf.get(), "W39", "vDevTrib", ibs.gIBSUFTot.vDevTrib, dDevTrib);
        de2(uf.get(), "W41", "vIBSUF", ibs.gIBSUFTot.vIBSUF, "Valor do IBS de competência da UF");
        anexar(p, std::move(uf));
        Node mun = grupo("gIBSMun");
        de2(mun.get(), "W43", "vDif", ibs.gIBSMunTot.vDif, dDif);
        de2(mun.get(), "W44", "vDevTrib", ibs.gIBSMunTot.vDevTrib, dDevTrib);
        de2(mun.get(), "W46", "vIBSMun", ibs.gIBSMunTot.vIBSMun, "Valor do IBS de competência do Município");
        anexar(p, std::move(mun));
        de2(p, "W48", "vIBS", ibs.vIBS, "Valor da IBS");
        de2(p, "W48", "vCredPres", ibs.vCredPres, "Valor do Crédito Presumido");
        de2(p, "W49", "vCredPresCondSus", ibs.vCredPresCondSus, dCondSus);
        return no;
    }
};

using namespace talvex::dfe;

void lerTributo(const TRUVeXmlNode* no, const char* tagAliq, double& aliq, TgDif& dif, TgDevTrib& dev,
                TgRed& red, const char* tagValor, double& valor) {
    if (!no)
        return;
    aliq = decimal(no, tagAliq);
    if (const TRUVeXmlNode* d = filho(no, "gDif")) {
        dif.pDif = decimal(d, "pDif");
        dif.vDif = decimal(d, "vDif");
    }
    if (const TRUVeXmlNode* d = filho(no, "gDevTrib"))
        dev.vDevTrib = decimal(d, "vDevTrib");
    if (const TRUVeXmlNode* r = filho(no, "gRed")) {
        red.pRedAliq = decimal(r, "pRedAliq");
        red.pAliqEfet = decimal(r, "pAliqEfet");
    }
    valor = decimal(no, tagValor);
}

void lergIBSCBS(TgIBSCBS& s, const TRUVeXmlNode* no) {
    if (!no)
        return;
    s.vBC = decimal(no, "vBC");
    lerTributo(filho(no, "gIBSUF"), "pIBSUF", s.gIBSUF.pIBSUF, s.gIBSUF.gDif, s.gIBSUF.gDevTrib,
               s.gIBSUF.gRed, "vIBSUF", s.gIBSUF.vIBSUF);
    lerTributo(filho(no, "gIBSMun"), "pIBSMun", s.gIBSMun.pIBSMun, s.gIBSMun.gDif, s.gIBSMun.gDevTrib,
               s.gIBSMun.gRed, "vIBSMun", s.gIBSMun.vIBSMun);
    s.vIBS = decimal(no, "vIBS");
    lerTributo(filho(no, "gCBS"), "pCBS", s.gCBS.pCBS, s.gCBS.gDif, s.gCBS.gDevTrib, s.gCBS.gRed, "vCBS",
               s.gCBS.vCBS);
    if (const TRUVeXmlNode* r = filho(no, "gTribRegular")) {
        TgTribRegular& t = s.gTribRegular;
        t.CSTReg = StrToCSTIBSCBS(texto(r, "CSTReg"));
        t.cClassTribReg = texto(r, "cClassTribReg");
        t.pAliqEfetRegIBSUF = decimal(r, "pAliqEfetRegIBSUF");
        t.vTribRegIBSUF = decimal(r, "vTribRegIBSUF");
        t.pAliqEfetRegIBSMun = decimal(r, "pAliqEfetRegIBSMun");
        t.vTribRegIBSMun = decimal(r, "vTribRegIBSMun");
        t.pAliqEfetRegCBS = decimal(r, "pAliqEfetRegCBS");
        t.vTribRegCBS = decimal(r, "vTribRegCBS");
    }
    if (const TRUVeXmlNode* c = filho(no, "gTribCompraGov")) {
        TgTribCompraGov& t = s.gTribCompraGov;
        t.pAliqIBSUF = decimal(c, "pAliqIBSUF");
        t.vTribIBSUF = decimal(c, "vTribIBSUF");
        t.pAliqIBSMun = decimal(c, "pAliqIBSMun");
        t.vTribIBSMun = decimal(c, "vTribIBSMun");
        t.pAliqCBS = decimal(c, "pAliqCBS");
        t.vTribCBS = decimal(c, "vTribCBS");
    }
}

// The month of assessment: a text that does not form a date stops the reading.
QDate competencia(const TRUVeXmlNode* no) {
    const QString t = texto(no, "competApur") + QStringLiteral("-01");
    const QDate d = QDate::fromString(t, QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(t));
    return d;
}

void lerCredPres(TgIBSCBSCredPres& c, const TRUVeXmlNode* no) {
    if (!no)
        return;
    c.pCredPres = decimal(no, "pCredPres");
    c.vCredPres = decimal(no, "vCredPres");
    c.vCredPresCondSus = decimal(no, "vCredPresCondSus");
}

void lerEspeciais(TIBSCBS& g, const TRUVeXmlNode* ANode) {
    if (const TRUVeXmlNode* no = filho(ANode, "gIBSCBSMono")) {
        TgIBSCBSMono& m = g.gIBSCBSMono;
        if (const TRUVeXmlNode* s = filho(no, "gMonoPadrao")) {
            m.gMonoPadrao.qBCMono = decimal(s, "qBCMono");
            m.gMonoPadrao.adRemIBS = decimal(s, "adRemIBS");
            m.gMonoPadrao.adRemCBS = decimal(s, "adRemCBS");
            m.gMonoPadrao.vIBSMono = decimal(s, "vIBSMono");
            m.gMonoPadrao.vCBSMono = decimal(s, "vCBSMono");
        }
        if (const TRUVeXmlNode* s = filho(no, "gMonoReten")) {
            m.gMonoReten.qBCMonoReten = decimal(s, "qBCMonoReten");
            m.gMonoReten.adRemIBSReten = decimal(s, "adRemIBSReten");
            m.gMonoReten.vIBSMonoReten = decimal(s, "vIBSMonoReten");
            m.gMonoReten.adRemCBSReten = decimal(s, "adRemCBSReten");
            m.gMonoReten.vCBSMonoReten = decimal(s, "vCBSMonoReten");
        }
        if (const TRUVeXmlNode* s = filho(no, "gMonoRet")) {
            m.gMonoRet.qBCMonoRet = decimal(s, "qBCMonoRet");
            m.gMonoRet.adRemIBSRet = decimal(s, "adRemIBSRet");
            m.gMonoRet.vIBSMonoRet = decimal(s, "vIBSMonoRet");
            m.gMonoRet.adRemCBSRet = decimal(s, "adRemCBSRet");
            m.gMonoRet.vCBSMonoRet = decimal(s, "vCBSMonoRet");
        }
        if (const TRUVeXmlNode* s = filho(no, "gMonoDif")) {
            m.gMonoDif.pDifIBS = decimal(s, "pDifIBS");
            m.gMonoDif.vIBSMonoDif = decimal(s, "vIBSMonoDif");
            m.gMonoDif.pDifCBS = decimal(s, "pDifCBS");
            m.gMonoDif.vCBSMonoDif = decimal(s, "vCBSMonoDif");
        }
        m.vTotIBSMonoItem = decimal(no, "vTotIBSMonoItem");
        m.vTotCBSMonoItem = decimal(no, "vTotCBSMonoItem");
    }
    if (const TRUVeXmlNode* no = filho(ANode, "gTransfCred")) {
        g.gTransfCred.vIBS = decimal(no, "vIBS");
        g.gTransfCred.vCBS = decimal(no, "vCBS");
    }
    if (const TRUVeXmlNode* no = filho(ANode, "gAjusteCompet")) {
        g.gAjusteCompet.competApur = competencia(no);
        g.gAjusteCompet.vIBS = decimal(no, "vIBS");
        g.gAjusteCompet.vCBS = decimal(no, "vCBS");
    }
    if (const TRUVeXmlNode* no = filho(ANode, "gEstornoCred")) {
        g.gEstornoCred.vIBSEstCred = decimal(no, "vIBSEstCred");
        g.gEstornoCred.vCBSEstCred = decimal(no, "vCBSEstCred");
    }
    if (const TRUVeXmlNode* no = filho(ANode, "gCredPresOper")) {
        TgCredPresOper& c = g.gCredPresOper;
        c.vBCCredPres = decimal(no, "vBCCredPres");
        c.cCredPres = StrTocCredPres(texto(no, "cCredPres"));
        lerCredPres(c.gIBSCredPres, filho(no, "gIBSCredPres"));
        lerCredPres(c.gCBSCredPres, filho(no, "gCBSCredPres"));
    }
    if (const TRUVeXmlNode* no = filho(ANode, "gCredPresIBSZFM")) {
        TCredPresIBSZFM& z = g.gCredPresIBSZFM;
        z.competApur = competencia(no);
        z.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(texto(no, "tpCredPresIBSZFM"));
        z.vCredPresIBSZFM = decimal(no, "vCredPresIBSZFM");
    }
}

} // namespace

namespace talvex::nfe::reforma {

Node GerarIBSCBS(TNFeXmlWriter& w, int i) {
    return GeradorIBSCBS(w, i).ibscbs();
}

void LerIBSCBS(TIBSCBS& g, const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    g.CST = StrToCSTIBSCBS(texto(ANode, "CST"));
    g.cClassTrib = texto(ANode, "cClassTrib");
    const QString doacao = texto(ANode, "indDoacao");
    g.indDoacao = doacao == QLatin1String("1")   ? TIndicadorEx::tieSim
                  : doacao == QLatin1String("0") ? TIndicadorEx::tieNao
                                                 : TIndicadorEx::tieNenhum;
    lergIBSCBS(g.gIBSCBS, filho(ANode, "gIBSCBS"));
    lerEspeciais(g, ANode);
}

void LerIS(TgIS& g, const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    g.CSTIS = texto(ANode, "CSTIS");
    g.cClassTribIS = texto(ANode, "cClassTribIS");
    g.vBCIS = decimal(ANode, "vBCIS");
    g.pIS = decimal(ANode, "pIS");
    g.pISEspec = decimal(ANode, "pISEspec");
    g.uTrib = texto(ANode, "uTrib");
    g.qTrib = decimal(ANode, "qTrib");
    g.vIS = decimal(ANode, "vIS");
}

// The selective tax of an item and of the document: what a read document carries is written back.
Node GerarIS(TNFeXmlWriter& w, const TgIS& g) {
    if (g.CSTIS.trimmed().isEmpty())
        return nullptr;
    Node no = w.CreateElement(QStringLiteral("IS"));
    TRUVeXmlNode* p = no.get();
    const auto campo = [&](T tipo, const char* id, const char* tag, int min, int max, const QVariant& v,
                           const char* descr) {
        if (Node n = w.AddNode(tipo, QString::fromUtf8(id), QString::fromUtf8(tag), min, max, 1, v,
                               QString::fromUtf8(descr)))
            p->AppendChild(std::move(n));
    };
    campo(T::tcStr, "UB02", "CSTIS", 3, 3, g.CSTIS, "CST do Imposto Seletivo");
    campo(T::tcStr, "UB03", "cClassTribIS", 6, 6, g.cClassTribIS,
          "Classificação Tributária do Imposto Seletivo");
    if (g.vBCIS > 0 || g.pIS > 0 || g.vIS > 0) {
        campo(T::tcDe2, "UB05", "vBCIS", 1, 15, g.vBCIS, "Valor da Base de Cálculo do Imposto Seletivo");
        campo(T::tcDe4, "UB06", "pIS", 1, 7, g.pIS, "Alíquota do Imposto Seletivo");
        if (g.pISEspec > 0)
            campo(T::tcDe4, "UB07", "pISEspec", 1, 7, g.pISEspec, "Alíquota específica do Imposto Seletivo");
        if (!g.uTrib.trimmed().isEmpty()) {
            campo(T::tcStr, "UB09", "uTrib", 1, 6, g.uTrib, "Unidade de medida tributável");
            campo(T::tcDe4, "UB10", "qTrib", 1, 15, g.qTrib, "Quantidade tributável");
        }
        campo(T::tcDe2, "UB11", "vIS", 1, 15, g.vIS, "Valor do Imposto Seletivo");
    }
    return no;
}

Node GerarISTot(TNFeXmlWriter& w, const TISTot& t) {
    if (!(t.vIS > 0))
        return nullptr;
    Node no = w.CreateElement(QStringLiteral("ISTot"));
    if (Node n = w.AddNode(T::tcDe2, QStringLiteral("W33"), QStringLiteral("vIS"), 1, 15, 1, t.vIS,
                           QStringLiteral("Valor total do Imposto Seletivo")))
        no->AppendChild(std::move(n));
    return no;
}

Node GerarDFeReferenciado(TNFeXmlWriter& w, const TDFeReferenciado& ref) {
    const QString chave = ref.chaveAcesso.trimmed();
    if (chave.isEmpty())
        return nullptr;
    const QString descricao = QStringLiteral("Chave de acesso do DF-e referenciado");
    Node no = w.CreateElement(QStringLiteral("DFeReferenciado"));
    if (Node c = w.AddNode(T::tcStr, QStringLiteral("VB02"), QStringLiteral("chaveAcesso"), 44, 44, 1, chave,
                           descricao))
        no->AppendChild(std::move(c));
    if (!RUVeDFeUtil::ValidarChave(chave))
        w.wAlerta(QStringLiteral("VB02"), QStringLiteral("chaveAcesso"), descricao,
                  QStringLiteral("Conteúdo inválido"));
    if (Node n = w.AddNode(T::tcInt, QStringLiteral("VB03"), QStringLiteral("nItem"), 1, 3, 0, ref.nItem,
                           QStringLiteral("Numero do item")))
        no->AppendChild(std::move(n));
    return no;
}

void LerDFeReferenciado(TDFeReferenciado& ref, const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    ref.chaveAcesso = texto(ANode, "chaveAcesso");
    ref.nItem = inteiro(ANode, "nItem");
}

Node GerarIBSCBSTot(TNFeXmlWriter& w, const TIBSCBSTot& t) {
    return GeradorTotais(w).ibscbsTot(t);
}

void LerTotais(TTotal& total, const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    if (const TRUVeXmlNode* is = filho(ANode, "ISTot"))
        total.ISTot.vIS = decimal(is, "vIS");
    const TRUVeXmlNode* no = filho(ANode, "IBSCBSTot");
    if (!no)
        return;
    TIBSCBSTot& t = total.IBSCBSTot;
    t.vBCIBSCBS = decimal(no, "vBCIBSCBS");
    if (const TRUVeXmlNode* g = filho(no, "gIBS")) {
        if (const TRUVeXmlNode* uf = filho(g, "gIBSUF")) {
            t.gIBS.gIBSUFTot.vDif = decimal(uf, "vDif");
            t.gIBS.gIBSUFTot.vDevTrib = decimal(uf, "vDevTrib");
            t.gIBS.gIBSUFTot.vIBSUF = decimal(uf, "vIBSUF");
        }
        if (const TRUVeXmlNode* mun = filho(g, "gIBSMun")) {
            t.gIBS.gIBSMunTot.vDif = decimal(mun, "vDif");
            t.gIBS.gIBSMunTot.vDevTrib = decimal(mun, "vDevTrib");
            t.gIBS.gIBSMunTot.vIBSMun = decimal(mun, "vIBSMun");
        }
        t.gIBS.vIBS = decimal(g, "vIBS");
        t.gIBS.vCredPres = decimal(g, "vCredPres");
        t.gIBS.vCredPresCondSus = decimal(g, "vCredPresCondSus");
    }
    if (const TRUVeXmlNode* g = filho(no, "gCBS")) {
        t.gCBS.vDif = decimal(g, "vDif");
        t.gCBS.vDevTrib = decimal(g, "vDevTrib");
        t.gCBS.vCBS = decimal(g, "vCBS");
        t.gCBS.vCredPres = decimal(g, "vCredPres");
        t.gCBS.vCredPresCondSus = decimal(g, "vCredPresCondSus");
    }
    if (const TRUVeXmlNode* g = filho(no, "gMono")) {
        t.gMono.vIBSMono = decimal(g, "vIBSMono");
        t.gMono.vCBSMono = decimal(g, "vCBSMono");
        t.gMono.vIBSMonoReten = decimal(g, "vIBSMonoReten");
        t.gMono.vCBSMonoReten = decimal(g, "vCBSMonoReten");
        t.gMono.vIBSMonoRet = decimal(g, "vIBSMonoRet");
        t.gMono.vCBSMonoRet = decimal(g, "vCBSMonoRet");
    }
    if (const TRUVeXmlNode* g = filho(no, "gEstornoCred")) {
        t.gEstornoCred.vIBSEstCred = decimal(g, "vIBSEstCred");
        t.gEstornoCred.vCBSEstCred = decimal(g, "vCBSEstCred");
    }
}

} // namespace talvex::nfe::reforma
