// The item taxes besides ICMS (IPI, II, PIS, PISST, COFINS, COFINSST, ISSQN) and the taxes of returned goods:
// writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_imposto_outros.h"
#include "fiscal/nfe/nfe_imposto_outros.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_valores.h"
#include "fiscal/nfe/nfe_writer.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;

using namespace talvex::nfe::valores;

namespace {

// Takes the message before the description, while wAlerta wants the description first; keep the
// swap in mind when adding a call. The texts hold accented letters, hence fromUtf8. An alert does
// not stop the writing: the callers go on and still produce their group.
void alertaDoGrupo(TNFeXmlWriter& w, const char* id, const char* tag, const char* msg, const char* descr) {
    w.wAlerta(QString::fromUtf8(id), QString::fromUtf8(tag), QString::fromUtf8(descr),
              QString::fromUtf8(msg));
}

// Decides between the two inner groups of IPI: 00, 49, 50 and 99 go to IPITrib with their values,
// all other codes to IPINT with the CST alone.
bool cstIpiTributado(TDFeCstIpi c) {
    return c == TDFeCstIpi::ipi00 || c == TDFeCstIpi::ipi49 || c == TDFeCstIpi::ipi50 ||
           c == TDFeCstIpi::ipi99;
}

} // namespace

namespace talvex::nfe::imposto_outros {

// The four inner forms of PIS and COFINS, written with the suffixes Aliq, Qtde, NT and Outr.
enum class Classe { Aliquota, Quantidade, NaoTributado, Outras };

// The code lists run 01..09 then 49..99 in both enumerations.
Classe classe(int codigo) {
    // The limits are tested in rising order, so each test relies on the ones before it: 1 and 2
    // give Aliquota, 3 Quantidade, 4 to 9 NaoTributado, and 49 or 99 Outras.
    if (codigo <= 2)
        return Classe::Aliquota;
    if (codigo == 3)
        return Classe::Quantidade;
    if (codigo <= 9)
        return Classe::NaoTributado;
    return Classe::Outras;
}

// PIS and COFINS share their layout; only their field descriptions and alert texts differ.
struct Contribuicao {
    // Serves as the group name, as the prefix of the inner form ("PIS" + "Aliq") and, with "ST"
    // added, as the name of the substitution group.
    const char* nome; // "PIS"
    // The tables below are filled by position, and neighbouring members share a type, so the
    // compiler would not notice two swapped entries. A new member must take the same place in both
    // tables.
    const talvex::dfe::Campo* CST;
    const talvex::dfe::Campo* vBC;
    const talvex::dfe::Campo* aliq;
    const talvex::dfe::Campo* qBCProd;
    const talvex::dfe::Campo* vAliqProd;
    const talvex::dfe::Campo* valor;
    const char* idAlerta;
    // Used for the substitution group as well, which has its own id and description but no message
    // of its own.
    const char* msgAlerta;
    const char* dAlerta;
    // Substitution group
    const talvex::dfe::Campo* stVBC;
    const talvex::dfe::Campo* stAliq;
    const talvex::dfe::Campo* stQBCProd;
    const talvex::dfe::Campo* stVAliqProd;
    const talvex::dfe::Campo* stValor;
    const talvex::dfe::Campo* stInd;
    const char* idAlertaST;
    const char* dAlertaST;
};

const Contribuicao cPIS = {
    "PIS",
    &f::PIS::CST,
    &f::PIS::vBC,
    &f::PIS::pPIS,
    &f::PIS::qBCProd,
    &f::PIS::vAliqProd,
    &f::PIS::vPIS,
    "Q05",
    "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    "Grupo PIS outras operações",
    &f::PISST::vBC,
    &f::PISST::pPIS,
    &f::PISST::qBCProd,
    &f::PISST::vAliqProd,
    &f::PISST::vPIS,
    &f::PISST::indSomaPISST,
    "R01",
    "Grupo PIS outras operações"};

const Contribuicao cCOFINS = {
    "COFINS",
    &f::COFINS::CST,
    &f::COFINS::vBC,
    &f::COFINS::pCOFINS,
    &f::COFINS::qBCProd,
    &f::COFINS::vAliqProd,
    &f::COFINS::vCOFINS,
    "S05",
    "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> e <vAliqProd>",
    "Grupo PIS outras operações",
    &f::COFINSST::vBC,
    &f::COFINSST::pCOFINS,
    &f::COFINSST::qBCProd,
    &f::COFINSST::vAliqProd,
    &f::COFINSST::vCOFINS,
    &f::COFINSST::indSomaCOFINSST,
    "T01",
    "Grupo de COFINS Substituição Tributária"};

// The order matters, as the callers fill it by position: here valor comes before the quantity
// pair, while in the substitution struct it comes after it. codigo only selects the inner form;
// cst is the text that gets written.
struct ValoresContribuicao {
    int codigo;
    QString cst;
    Currency vBC, aliq, valor, qBCProd, vAliqProd;
};

struct ValoresContribuicaoST {
    Currency vBC, aliq, qBCProd, vAliqProd, valor;
    QString ind; // empty when not given
};

// i must be a valid index into Det. A filled cSitTrib is enough in any layout, while a service
// code alone counts only above 3.00: with just cListServ filled, versao 310 gives true and versao
// 200 gives false.
bool CaminhoServico(const TNFe& n, int i, int versao) {
    const TISSQN& s = n.Det[i]->Imposto.ISSQN;
    return s.cSitTrib != TDFeISSQNcSitTrib::ISSQNcSitTribVazio || (versao > 300 && !s.cListServ.isEmpty());
}

} // namespace talvex::nfe::imposto_outros

namespace io = talvex::nfe::imposto_outros;

// Returns null when the item gets no IPI group. Otherwise it writes the common fields and then
// exactly one inner group, IPINT or IPITrib. It can change the item, since an empty cEnq is filled
// in the model too.
TNFeXmlWriter::Node TNFeXmlWriter::GerarIPI(int i) {
    TDetCollectionItem& item = *NFe().Det[i];
    const TNFe& n = NFe();
    TIPI& ipi = item.Imposto.IPI;
    if (n.Ide.modelo != 55)
        return nullptr;
    const bool tributado = cstIpiTributado(ipi.CST);
    if (!Opcoes().GerarTagIPIparaNaoTributado && !tributado)
        return nullptr;
    // An IPI object nobody filled still has CST 00, its default, so that code alone does not prove
    // there is an IPI. With no cEnq and no values either, the group is dropped. A cEnq is enough
    // to keep it, even with zero values.
    if (ipi.cEnq.isEmpty() && ipi.CST == TDFeCstIpi::ipi00 &&
        !algum({ipi.vBC, ipi.qUnid, ipi.vUnid, ipi.pIPI, ipi.vIPI}))
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QString::fromUtf8("IPI"));
    if (!(VersaoLayout() >= 400))
        no.campo(f::IPI::clEnq, ipi.clEnq, 0);
    no.campo(f::IPI::CNPJProd, ipi.CNPJProd, 0);
    no.campo(f::IPI::cSelo, ipi.cSelo, 0);
    no.campo(f::IPI::qSelo, ipi.qSelo, 0);
    // Has to stay below the test for an unfilled group, which relies on cEnq still being empty.
    if (ipi.cEnq.isEmpty())
        ipi.cEnq = QStringLiteral("999");
    no.campo(f::IPI::cEnq, ipi.cEnq, 1);
    // A code that is not taxed has no values to write, so the group ends here. The inner group is
    // closed and attached before the outer one is closed.
    if (!tributado) {
        talvex::dfe::GrupoWriter nt(*this, QString::fromUtf8("IPINT"));
        nt.campo(f::IPITrib::CST, CstIpiToStr(ipi.CST), 1);
        no.anexar(nt.fechar());
        return no.fechar();
    }
    // The tax is given either by rate (vBC and pIPI) or by unit (qUnid and vUnid), and the filled
    // values tell which. If both pairs are filled, an alert is raised and the unit pair is
    // written; if neither is, the rate pair is written with its zeros.
    const bool porAliquota = soma(ipi.pIPI, ipi.vBC);
    const bool porUnidade = soma(ipi.vUnid, ipi.qUnid);
    if (porAliquota && porUnidade)
        alertaDoGrupo(
            *this, "O07", "IPITrib",
            "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e <vUnid>",
            "IPI Tributável");
    talvex::dfe::GrupoWriter t(*this, QString::fromUtf8("IPITrib"));
    t.campo(f::IPITrib::CST, CstIpiToStr(ipi.CST), 1);
    if (porUnidade) {
        t.campo(f::IPITrib::qUnid, ipi.qUnid, 1);
        t.campo(f::IPITrib::vUnid, ipi.vUnid, 1);
    } else {
        t.campo(f::IPITrib::vBC, ipi.vBC, 1);
        // The type and the largest size of a rate depend on the layout version, so the field
        // description is adapted before use. The other rates in these writers are treated the same
        // way.
        t.campo(f::IPITrib::pIPI.comTipo(tipoAliquota(VersaoLayout()), maxAliquota(VersaoLayout())), ipi.pIPI,
                1);
    }
    t.campo(f::IPITrib::vIPI, ipi.vIPI, 1);
    no.anexar(t.fechar());
    return no.fechar();
}

// An item whose CFOP starts with 3, the entries from abroad, gets the group even with all values
// zero: CFOP 3102 without values gives a group of zeros, CFOP 1102 without values gives null.
TNFeXmlWriter::Node TNFeXmlWriter::GerarII(int i) {
    TDetCollectionItem& item = *NFe().Det[i];
    const TII& ii = item.Imposto.II;
    if (!algum({ii.vBc, ii.vDespAdu, ii.vII, ii.vIOF}) && !item.Prod.CFOP.startsWith(QLatin1Char('3')))
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QString::fromUtf8("II"));
    no.campo(f::II::vBC, ii.vBc, 1);
    no.campo(f::II::vDespAdu, ii.vDespAdu, 1);
    no.campo(f::II::vII, ii.vII, 1);
    no.campo(f::II::vIOF, ii.vIOF, 1);
    return no.fechar();
}

// Writes PIS or COFINS, depending on the table passed in c. The outer group holds a single inner
// form chosen by the CST, for instance PIS with PISAliq inside. For model 55 there is always a
// group; other models may leave it out.
TNFeXmlWriter::Node TNFeXmlWriter::gerarContribuicao(const io::Contribuicao& c,
                                                     const io::ValoresContribuicao& v) {
    const TNFe& n = NFe();
    if (n.Ide.modelo != 55) {
        // Outside model 55, a contribution without values is left out unless its CST is in this
        // list. So CST 01 with zeros gives null, while CST 07 with zeros still gives PISNT. Codes
        // between 49 and 99 also need a value.
        static const QStringList sempre = {QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                                           QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"),
                                           QStringLiteral("49"), QStringLiteral("99")};
        if (!algum({v.vBC, v.aliq, v.valor, v.qBCProd, v.vAliqProd}) && !sempre.contains(v.cst))
            return nullptr;
    }
    const QString nome = QString::fromUtf8(c.nome);
    talvex::dfe::GrupoWriter no(*this, QString::fromUtf8(c.nome));
    const io::Classe k = io::classe(v.codigo);
    const char* sufixo = k == io::Classe::Aliquota       ? "Aliq"
                         : k == io::Classe::Quantidade   ? "Qtde"
                         : k == io::Classe::NaoTributado ? "NT"
                                                         : "Outr";
    talvex::dfe::GrupoWriter g(*this, nome + QString::fromUtf8(sufixo));
    g.campo(*c.CST, v.cst, 1);
    // For CST 03 the quantity form is fixed by the code, even with zero values. Only the Outras
    // class lets the filled values decide.
    bool quantidade = k == io::Classe::Quantidade;
    if (k == io::Classe::Outras) {
        // With both pairs filled, the alert is raised and the quantity pair is written. With
        // neither, quantidade stays false and the base and rate go out as zeros.
        const bool porAliquota = soma(v.aliq, v.vBC);
        quantidade = soma(v.vAliqProd, v.qBCProd);
        if (porAliquota && quantidade)
            alertaDoGrupo(*this, c.idAlerta, (nome + QStringLiteral("Outr")).toUtf8().constData(),
                          c.msgAlerta, c.dAlerta);
    }
    // The NT form carries the CST only, without even the contribution value.
    if (k != io::Classe::NaoTributado) {
        if (quantidade) {
            g.campo(*c.qBCProd, v.qBCProd, 1);
            g.campo(*c.vAliqProd, v.vAliqProd, 1);
        } else {
            g.campo(*c.vBC, v.vBC, 1);
            g.campo(c.aliq->comTipo(tipoAliquota(VersaoLayout()), maxAliquota(VersaoLayout())), v.aliq, 1);
        }
        g.campo(*c.valor, v.valor, 1);
    }
    no.anexar(g.fechar());
    return no.fechar();
}

// Writes PISST or COFINSST straight into one group, with no inner form and no CST. The form comes
// from the filled values alone, and null means that there is nothing to write.
TNFeXmlWriter::Node TNFeXmlWriter::gerarContribuicaoST(const io::Contribuicao& c,
                                                       const io::ValoresContribuicaoST& v) {
    if (!algum({v.vBC, v.aliq, v.qBCProd, v.vAliqProd, v.valor}))
        return nullptr;
    const bool porAliquota = soma(v.aliq, v.vBC);
    const bool porQuantidade = soma(v.vAliqProd, v.qBCProd);
    const QString tag = QString::fromUtf8(c.nome) + QStringLiteral("ST");
    if (porAliquota && porQuantidade)
        alertaDoGrupo(*this, c.idAlertaST, tag.toUtf8().constData(), c.msgAlerta, c.dAlertaST);
    // The first test lets an item through when only valor is filled. Without a base, rate or
    // quantity no form can be chosen, so that case ends here: a vPIS of 5.00 alone gives no PISST.
    if (!porAliquota && !porQuantidade)
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, tag);
    // Quantity wins if both pairs are filled, as in the groups outside substitution.
    if (porQuantidade) {
        no.campo(*c.stQBCProd, v.qBCProd, 1);
        no.campo(*c.stVAliqProd, v.vAliqProd, 1);
    } else {
        no.campo(*c.stVBC, v.vBC, 1);
        no.campo(c.stAliq->comTipo(tipoAliquota(VersaoLayout()), maxAliquota(VersaoLayout())), v.aliq, 1);
    }
    no.campo(*c.stValor, v.valor, 1);
    // The indicator is written from layout 4.00 on, and only when given; the callers pass an empty
    // text for their Nenhum value.
    if ((VersaoLayout() >= 400) && !v.ind.isEmpty())
        no.campo(*c.stInd, v.ind, 1);
    return no.fechar();
}

// Returns null unless a base, rate, tax value, municipality or service code is filled. What
// follows depends on three layout ranges: cSitTrib from 2.00 to below 3.00, and both the
// five-character service code and the deduction and incentive fields from 3.10.
TNFeXmlWriter::Node TNFeXmlWriter::GerarISSQN(int i) {
    TDetCollectionItem& item = *NFe().Det[i];
    const TISSQN& s = item.Imposto.ISSQN;
    if (!algum({s.vBC, s.vAliq, s.vISSQN}) && s.cMunFG < 1 && s.cListServ.isEmpty())
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QString::fromUtf8("ISSQN"));
    no.campo(f::ISSQN::vBC, s.vBC, 1);
    no.campo(f::ISSQN::vAliq.comTipo(tipoAliquota(VersaoLayout()), maxAliquota(VersaoLayout())), s.vAliq, 1);
    no.campo(f::ISSQN::vISSQN, s.vISSQN, 1);
    no.campo(f::ISSQN::cMunFG, s.cMunFG, 1);
    // The municipality has been written by now; an invalid code only adds an alert.
    if (!RUVeDFeUtil::ValidarMunicipio(s.cMunFG))
        alertaDoGrupo(*this, "U05", "cMunFG", "Conteúdo inválido", "Código do Município FG");
    const bool v310 = (VersaoLayout() >= 310);
    // From 3.10 on the service code has exactly five characters, including its separator; before
    // that it has three or four digits.
    no.campo(f::ISSQN::cListServ.comTamanho(v310 ? 5 : 3, v310 ? 5 : 4), s.cListServ, 1);
    if (Opcoes().ValidarListaServicos && !s.cListServ.isEmpty()) {
        // Drops the third character, the separator, so that both notations give the same number to
        // check: "14.01" becomes "1401" and then 1401. Text that is not a number is checked as 0.
        const QString numero = v310 ? s.cListServ.mid(0, 2) + s.cListServ.mid(3, 2) : s.cListServ;
        bool ok = false;
        int codigo = numero.toInt(&ok);
        if (!ok)
            codigo = 0;
        if (!RUVeDFeUtil::ValidarListaServicos(codigo))
            alertaDoGrupo(*this, "U06", "cListServ", "Conteúdo inválido", "Lista Prestação de Serviços");
    }
    // Only the 2.x layouts carry this field. The test is made of two limits because VersaoLayout
    // is a number such as 200 or 310.
    if ((VersaoLayout() >= 200) && !(VersaoLayout() >= 300))
        no.campo(f::ISSQN::cSitTrib, ISSQNcSitTribToStr(s.cSitTrib), 1);
    if (v310) {
        no.campo(f::ISSQN::vDeducao, s.vDeducao, 0);
        no.campo(f::ISSQN::vOutro, s.vOutro, 0);
        no.campo(f::ISSQN::vDescIncond, s.vDescIncond, 0);
        no.campo(f::ISSQN::vDescCond, s.vDescCond, 0);
        no.campo(f::ISSQN::vISSRet, s.vISSRet, 0);
        no.campo(f::ISSQN::indISS, indISSToStr(s.indISS), 1);
        no.campo(f::ISSQN::cServico, s.cServico, 0);
        no.campo(f::ISSQN::cMun, s.cMun, 0);
        no.campo(f::ISSQN::cPais, s.cPais, 0);
        no.campo(f::ISSQN::nProcesso, s.nProcesso, 0);
        no.campo(f::ISSQN::indIncentivo, indIncentivoToStr(s.indIncentivo), 1);
    }
    return no.fechar();
}

// Has no test for empty values, so each call gives a group, even with zeros; whether the item
// needs one is for the caller to decide.
TNFeXmlWriter::Node TNFeXmlWriter::GerarImpostoDevol(int i) {
    TDetCollectionItem& item = *NFe().Det[i];
    talvex::dfe::GrupoWriter no(*this, QString::fromUtf8("impostoDevol"));
    no.campo(f::impostoDevol::pDevol, item.pDevol.toDouble(), 1);
    talvex::dfe::GrupoWriter ipi(*this, QString::fromUtf8("IPI"));
    ipi.campo(f::IPIDevol::vIPIDevol, item.vIPIDevol, 1);
    no.anexar(ipi.fechar());
    return no.fechar();
}

// Turns the position in the enumeration into the CST number: the first nine members stand for 01
// to 09, so position 3 gives 4, the NT form. All later members lead to the same form, and 49 is
// passed for the lot; the exact code still goes out through the text. Reordering the enumeration
// would break this.
TNFeXmlWriter::Node TNFeXmlWriter::GerarPIS(int i) {
    const TPIS& s = FNFe->Det[i]->Imposto.PIS;
    return gerarContribuicao(io::cPIS, {static_cast<int>(s.CST) < 9 ? static_cast<int>(s.CST) + 1 : 49,
                                        CSTPisToStr(s.CST), s.vBC, s.pPIS, s.vPIS, s.qBCProd, s.vAliqProd});
}

// ispNenhum becomes an empty text, which is how gerarContribuicaoST knows that no indicator was
// given.
TNFeXmlWriter::Node TNFeXmlWriter::GerarPISST(int i) {
    const TPISST& s = FNFe->Det[i]->Imposto.PISST;
    const QString ind =
        s.indSomaPISST == TIndSomaPISST::ispNenhum ? QString() : IndSomaPISSTToStr(s.indSomaPISST);
    return gerarContribuicaoST(io::cPIS, {s.vBc, s.pPis, s.qBCProd, s.vAliqProd, s.vPIS, ind});
}

// Same mapping from position to number as in GerarPIS, so TCSTCofins must keep its members in the
// same order.
TNFeXmlWriter::Node TNFeXmlWriter::GerarCOFINS(int i) {
    const TCOFINS& s = FNFe->Det[i]->Imposto.COFINS;
    return gerarContribuicao(io::cCOFINS,
                             {static_cast<int>(s.CST) < 9 ? static_cast<int>(s.CST) + 1 : 49,
                              CSTCofinsToStr(s.CST), s.vBC, s.pCOFINS, s.vCOFINS, s.qBCProd, s.vAliqProd});
}

// The values are passed by position, with vCOFINS after the quantity pair, unlike in GerarCOFINS.
TNFeXmlWriter::Node TNFeXmlWriter::GerarCOFINSST(int i) {
    const TCOFINSST& s = FNFe->Det[i]->Imposto.COFINSST;
    const QString ind = s.indSomaCOFINSST == TIndSomaCOFINSST::iscNenhum
                            ? QString()
                            : IndSomaCOFINSSTToStr(s.indSomaCOFINSST);
    return gerarContribuicaoST(io::cCOFINS, {s.vBC, s.pCOFINS, s.qBCProd, s.vAliqProd, s.vCOFINS, ind});
}

namespace talvex::nfe::imposto_outros {

namespace {
using namespace talvex::dfe;

// An empty text and an unknown code are treated alike: whenever the conversion fails, the caller's
// default is used.
template <typename E, typename F> E codigoOuPadrao(const QString& s, F conversao, E padrao) {
    bool ok = false;
    const E e = conversao(ok, s);
    return ok ? e : padrao;
}
} // namespace

// The counterpart of the writers above. It knows nothing of the layout version: it asks for the
// tags of all layouts. The document itself is only consulted for the IPI.
void Ler(const TNFe& n, TImposto& imp, const TRUVeXmlNode* imposto) {
    if (const TRUVeXmlNode* g = filho(imposto, "IPI")) {
        TIPI& ipi = imp.IPI;
        ipi.clEnq = texto(g, f::IPI::clEnq);
        ipi.CNPJProd = texto(g, f::IPI::CNPJProd);
        ipi.cSelo = texto(g, f::IPI::cSelo);
        ipi.qSelo = inteiro64(g, f::IPI::qSelo);
        ipi.cEnq = texto(g, f::IPI::cEnq);
        ipi.CST = n.Ide.tpNF == TTipoNFe::tnEntrada ? TDFeCstIpi::ipi53 : TDFeCstIpi::ipi03;
        // The CST of an inner group replaces the one set just above, which therefore stands only
        // when IPI has neither inner group. IPINT is read last and wins if both are there.
        if (const TRUVeXmlNode* t = filho(g, "IPITrib")) {
            ipi.CST = codigoOuPadrao(texto(t, f::IPITrib::CST), StrToCstIpi, TDFeCstIpi::ipi00);
            ipi.vBC = talvex::dfe::valor(t, f::IPITrib::vBC);
            ipi.qUnid = talvex::dfe::valor(t, f::IPITrib::qUnid);
            ipi.vUnid = talvex::dfe::valor(t, f::IPITrib::vUnid);
            ipi.pIPI = talvex::dfe::valor(t, f::IPITrib::pIPI);
            ipi.vIPI = talvex::dfe::valor(t, f::IPITrib::vIPI);
        }
        if (const TRUVeXmlNode* nt = filho(g, "IPINT"))
            ipi.CST = codigoOuPadrao(texto(nt, f::IPITrib::CST), StrToCstIpi, TDFeCstIpi::ipi00);
    }
    if (const TRUVeXmlNode* g = filho(imposto, "II")) {
        imp.II.vBc = talvex::dfe::valor(g, f::II::vBC);
        imp.II.vDespAdu = talvex::dfe::valor(g, f::II::vDespAdu);
        imp.II.vII = talvex::dfe::valor(g, f::II::vII);
        imp.II.vIOF = talvex::dfe::valor(g, f::II::vIOF);
    }
    // Looks for each of the four forms in turn. Should more than one be present, the later one in
    // the list sets the CST and the values it shares with the earlier one.
    if (const TRUVeXmlNode* g = filho(imposto, "PIS")) {
        // Each inner form holds its own fields only; the others keep their values.
        for (const char* interno : {"PISAliq", "PISQtde", "PISNT", "PISOutr"}) {
            const TRUVeXmlNode* q = filho(g, interno);
            if (!q)
                continue;
            // Cuts the three letters of "PIS", so "PISAliq" gives "Aliq" and the tests below can
            // name the form alone.
            const QByteArray forma = QByteArray(interno).mid(3);
            TPIS& pis = imp.PIS;
            bool ok = false;
            // An unknown or missing CST becomes 01, whatever form it was found in.
            pis.CST = RUVeDFeConversao::StrToCSTPIS(ok, texto(q, f::PIS::CST));
            if (!ok)
                pis.CST = TCSTPis::pis01;
            // Outr belongs to both tests because the writer may have put either pair in it. The
            // form alone does not tell which, so both are read.
            if (forma == "Aliq" || forma == "Outr") {
                pis.vBC = talvex::dfe::valor(q, f::PIS::vBC);
                pis.pPIS = talvex::dfe::valor(q, f::PIS::pPIS);
            }
            if (forma == "Qtde" || forma == "Outr") {
                pis.qBCProd = talvex::dfe::valor(q, f::PIS::qBCProd);
                pis.vAliqProd = talvex::dfe::valor(q, f::PIS::vAliqProd);
            }
            // The NT form has no value tag, so an earlier vPIS is kept.
            if (forma != "NT")
                pis.vPIS = talvex::dfe::valor(q, f::PIS::vPIS);
        }
    }
    if (const TRUVeXmlNode* g = filho(imposto, "PISST")) {
        TPISST& st = imp.PISST;
        st.vBc = talvex::dfe::valor(g, f::PISST::vBC);
        st.pPis = talvex::dfe::valor(g, f::PISST::pPIS);
        st.qBCProd = talvex::dfe::valor(g, f::PISST::qBCProd);
        st.vAliqProd = talvex::dfe::valor(g, f::PISST::vAliqProd);
        st.vPIS = talvex::dfe::valor(g, f::PISST::vPIS);
        // A missing indicator gives ispNenhum, so it is not written back as if it had been given.
        st.indSomaPISST =
            codigoOuPadrao(texto(g, f::PISST::indSomaPISST), StrToIndSomaPISST, TIndSomaPISST::ispNenhum);
    }
    if (const TRUVeXmlNode* g = filho(imposto, "COFINS")) {
        // Each inner form holds its own fields only; the others keep their values.
        for (const char* interno : {"COFINSAliq", "COFINSQtde", "COFINSNT", "COFINSOutr"}) {
            const TRUVeXmlNode* q = filho(g, interno);
            if (!q)
                continue;
            // Six letters here, for "COFINS": "COFINSQtde" gives "Qtde".
            const QByteArray forma = QByteArray(interno).mid(6);
            TCOFINS& cof = imp.COFINS;
            bool ok = false;
            cof.CST = RUVeDFeConversao::StrToCSTCOFINS(ok, texto(q, f::COFINS::CST));
            if (!ok)
                cof.CST = TCSTCofins::cof01;
            if (forma == "Aliq" || forma == "Outr") {
                cof.vBC = talvex::dfe::valor(q, f::COFINS::vBC);
                cof.pCOFINS = talvex::dfe::valor(q, f::COFINS::pCOFINS);
            }
            // As with PIS, Outr is in both tests, since it may hold the rate pair or the quantity
            // pair.
            if (forma == "Qtde" || forma == "Outr") {
                cof.qBCProd = talvex::dfe::valor(q, f::COFINS::qBCProd);
                cof.vAliqProd = talvex::dfe::valor(q, f::COFINS::vAliqProd);
            }
            if (forma != "NT")
                cof.vCOFINS = talvex::dfe::valor(q, f::COFINS::vCOFINS);
        }
    }
    if (const TRUVeXmlNode* g = filho(imposto, "COFINSST")) {
        TCOFINSST& st = imp.COFINSST;
        st.vBC = talvex::dfe::valor(g, f::COFINSST::vBC);
        st.pCOFINS = talvex::dfe::valor(g, f::COFINSST::pCOFINS);
        st.qBCProd = talvex::dfe::valor(g, f::COFINSST::qBCProd);
        st.vAliqProd = talvex::dfe::valor(g, f::COFINSST::vAliqProd);
        st.vCOFINS = talvex::dfe::valor(g, f::COFINSST::vCOFINS);
        st.indSomaCOFINSST = codigoOuPadrao(texto(g, f::COFINSST::indSomaCOFINSST), StrToIndSomaCOFINSST,
                                            TIndSomaCOFINSST::iscNenhum);
    }
    // A layout without some of these tags needs no special case. indISSRet is not read and keeps
    // its value.
    if (const TRUVeXmlNode* g = filho(imposto, "ISSQN")) {
        TISSQN& s = imp.ISSQN;
        s.vBC = talvex::dfe::valor(g, f::ISSQN::vBC);
        s.vAliq = talvex::dfe::valor(g, f::ISSQN::vAliq);
        s.vISSQN = talvex::dfe::valor(g, f::ISSQN::vISSQN);
        s.cMunFG = inteiro(g, f::ISSQN::cMunFG);
        s.cListServ = texto(g, f::ISSQN::cListServ);
        // A missing tag must give the Vazio value: CaminhoServico takes any other value as a sign
        // that the item is a service.
        s.cSitTrib = codigoOuPadrao(texto(g, f::ISSQN::cSitTrib), StrToISSQNcSitTrib,
                                    TDFeISSQNcSitTrib::ISSQNcSitTribVazio);
        s.vDeducao = talvex::dfe::valor(g, f::ISSQN::vDeducao);
        s.vOutro = talvex::dfe::valor(g, f::ISSQN::vOutro);
        s.vDescIncond = talvex::dfe::valor(g, f::ISSQN::vDescIncond);
        s.vDescCond = talvex::dfe::valor(g, f::ISSQN::vDescCond);
        s.vISSRet = talvex::dfe::valor(g, f::ISSQN::vISSRet);
        // Missing or unknown codes give the same values that a new TISSQN starts with, here and
        // for indIncentivo.
        s.indISS = codigoOuPadrao(texto(g, f::ISSQN::indISS), StrToindISS, TDFeindISS::iiExigivel);
        s.cServico = texto(g, f::ISSQN::cServico);
        s.cMun = inteiro(g, f::ISSQN::cMun);
        s.cPais = inteiro(g, f::ISSQN::cPais);
        s.nProcesso = texto(g, f::ISSQN::nProcesso);
        s.indIncentivo = codigoOuPadrao(texto(g, f::ISSQN::indIncentivo), RUVeDFeConversao::StrToIndIncentivo,
                                        TindIncentivo::iiSim);
    }
}

} // namespace talvex::nfe::imposto_outros
