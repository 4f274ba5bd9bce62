// The item's IPI, II, PIS, PISST, COFINS, COFINSST and ISSQN sections in the INI form. Each carries its
// group flat; only the PIS and COFINS writers choose keys by the CST.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_imposto_outros.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

TabelasDoArquivo listaImpostos;

const TabelaDeChaves<TIPI> camposIPICST(listaImpostos, "IPI", [] {
    return Chaves<TIPI>{codigo(f::IPITrib::CST, &TIPI::CST, &CstIpiToStr, &StrToCstIpi)};
});

const TabelaDeChaves<TIPI> camposIPI(listaImpostos, "IPI", [] {
    using T = TIPI;
    return Chaves<T>{
        texto(f::IPI::cEnq, &T::cEnq).antigas({"CodigoEnquadramento"}),
        texto(f::IPI::clEnq, &T::clEnq).antigas({"ClasseEnquadramento"}),
        texto(f::IPI::CNPJProd, &T::CNPJProd).antigas({"CNPJProdutor"}),
        texto(f::IPI::cSelo, &T::cSelo).antigas({"CodigoSeloIPI"}),
        inteiro(f::IPI::qSelo, &T::qSelo).antigas({"QuantidadeSelos"}),
        decimal(f::IPITrib::vBC, &T::vBC).antigas({"ValorBase"}),
        decimal(f::IPITrib::qUnid, &T::qUnid).antigas({"Quantidade"}),
        decimal(f::IPITrib::vUnid, &T::vUnid).antigas({"ValorUnidade"}),
        decimal(f::IPITrib::pIPI, &T::pIPI).antigas({"Aliquota"}),
        decimal(f::IPITrib::vIPI, &T::vIPI).antigas({"Valor"}),
    };
});

const TabelaDeChaves<TII> camposII(listaImpostos, "II", [] {
    using T = TII;
    return Chaves<T>{
        decimal(f::II::vBC, &T::vBc).escritaComo("vBc").antigas({"ValorBase"}),
        decimal(f::II::vDespAdu, &T::vDespAdu).antigas({"ValorDespAduaneiras"}),
        decimal(f::II::vII, &T::vII).antigas({"ValorII"}),
        decimal(f::II::vIOF, &T::vIOF).antigas({"ValorIOF"}),
    };
});

// Which keys a PIS or COFINS CST writes: the rate form, the quantity form, both, or none.
enum class FormaPisCofins { Aliquota, Quantidade, NaoTributado, Outras };

FormaPisCofins forma(const QString& cst) {
    if (cst == QLatin1String("01") || cst == QLatin1String("02"))
        return FormaPisCofins::Aliquota;
    if (cst == QLatin1String("03"))
        return FormaPisCofins::Quantidade;
    if (cst >= QLatin1String("04") && cst <= QLatin1String("09"))
        return FormaPisCofins::NaoTributado;
    return FormaPisCofins::Outras;
}

FormaPisCofins forma(const TPIS& g) {
    return forma(L::CSTPISToStr(g.CST));
}
FormaPisCofins forma(const TCOFINS& g) {
    return forma(L::CSTCOFINSToStr(g.CST));
}
template <class T> bool comAliquota(const T& g) {
    const FormaPisCofins x = forma(g);
    return x == FormaPisCofins::Aliquota || x == FormaPisCofins::Outras;
}
template <class T> bool comQuantidade(const T& g) {
    const FormaPisCofins x = forma(g);
    return x == FormaPisCofins::Quantidade || x == FormaPisCofins::Outras;
}
template <class T> bool comMontante(const T& g) {
    return forma(g) != FormaPisCofins::NaoTributado;
}

const TabelaDeChaves<TPIS> camposPISCST(listaImpostos, "PIS", [] {
    return Chaves<TPIS>{codigo(f::PIS::CST, &TPIS::CST, &L::CSTPISToStr, &L::StrToCSTPIS)};
});

const TabelaDeChaves<TPIS> camposPIS(listaImpostos, "PIS", [] {
    using T = TPIS;
    namespace c = f::PIS;
    return Chaves<T>{
        decimal(c::vBC, &T::vBC).antigas({"ValorBase"}).gravadaSe(&comAliquota<T>),
        decimal(c::pPIS, &T::pPIS).antigas({"Aliquota"}).gravadaSe(&comAliquota<T>),
        decimal(c::qBCProd, &T::qBCProd).antigas({"Quantidade"}).gravadaSe(&comQuantidade<T>),
        decimal(c::vAliqProd, &T::vAliqProd).antigas({"ValorAliquota"}).gravadaSe(&comQuantidade<T>),
        decimal(c::vPIS, &T::vPIS).antigas({"Valor"}).gravadaSe(&comMontante<T>),
    };
});

const TabelaDeChaves<TCOFINS> camposCOFINSCST(listaImpostos, "COFINS", [] {
    return Chaves<TCOFINS>{codigo(f::COFINS::CST, &TCOFINS::CST, &L::CSTCOFINSToStr, &L::StrToCSTCOFINS)};
});

const TabelaDeChaves<TCOFINS> camposCOFINS(listaImpostos, "COFINS", [] {
    using T = TCOFINS;
    namespace c = f::COFINS;
    return Chaves<T>{
        decimal(c::vBC, &T::vBC).antigas({"ValorBase"}).gravadaSe(&comAliquota<T>),
        decimal(c::pCOFINS, &T::pCOFINS).antigas({"Aliquota"}).gravadaSe(&comAliquota<T>),
        decimal(c::qBCProd, &T::qBCProd).antigas({"Quantidade"}).gravadaSe(&comQuantidade<T>),
        decimal(c::vAliqProd, &T::vAliqProd).antigas({"ValorAliquota"}).gravadaSe(&comQuantidade<T>),
        decimal(c::vCOFINS, &T::vCOFINS).antigas({"Valor"}).gravadaSe(&comMontante<T>),
    };
});

const TabelaDeChaves<TPISST> camposPISST(listaImpostos, "PISST", [] {
    using T = TPISST;
    namespace c = f::PISST;
    return Chaves<T>{
        decimal(c::vBC, &T::vBc).escritaComo("vBc").antigas({"ValorBase"}),
        decimal(c::pPIS, &T::pPis).escritaComo("pPis").antigas({"AliquotaPerc"}),
        decimal(c::qBCProd, &T::qBCProd).antigas({"Quantidade"}),
        decimal(c::vAliqProd, &T::vAliqProd).antigas({"AliquotaValor"}),
        decimal(c::vPIS, &T::vPIS).antigas({"ValorPISST"}),
        codigo(c::indSomaPISST, &T::indSomaPISST, &IndSomaPISSTToStr, &StrToIndSomaPISST),
    };
});

const TabelaDeChaves<TCOFINSST> camposCOFINSST(listaImpostos, "COFINSST", [] {
    using T = TCOFINSST;
    namespace c = f::COFINSST;
    return Chaves<T>{
        decimal(c::vBC, &T::vBC).antigas({"ValorBase"}),
        decimal(c::pCOFINS, &T::pCOFINS).antigas({"AliquotaPerc"}),
        decimal(c::qBCProd, &T::qBCProd).antigas({"Quantidade"}),
        decimal(c::vAliqProd, &T::vAliqProd).antigas({"AliquotaValor"}),
        decimal(c::vCOFINS, &T::vCOFINS).antigas({"ValorCOFINSST"}),
        codigo(c::indSomaCOFINSST, &T::indSomaCOFINSST, &IndSomaCOFINSSTToStr, &StrToIndSomaCOFINSST),
    };
});

const TabelaDeChaves<TISSQN> camposISSQN(listaImpostos, "ISSQN", [] {
    using T = TISSQN;
    namespace c = f::ISSQN;
    return Chaves<T>{
        decimal(c::vBC, &T::vBC).antigas({"ValorBase"}).antigaVence(),
        decimal(c::vAliq, &T::vAliq).antigas({"Aliquota"}),
        decimal(c::vISSQN, &T::vISSQN).antigas({"ValorISSQN"}),
        // Converted as a whole and required: absent or empty under both names is refused.
        inteiro(c::cMunFG, &T::cMunFG, "").antigas({"MunicipioFatoGerador"}),
        texto(c::cListServ, &T::cListServ).antigas({"CodigoServico"}),
        codigo(c::cSitTrib, &T::cSitTrib, &ISSQNcSitTribToStr, &StrToISSQNcSitTrib),
        decimal(c::vDeducao, &T::vDeducao).antigas({"ValorDeducao"}),
        decimal(c::vOutro, &T::vOutro).antigas({"ValorOutro"}),
        decimal(c::vDescIncond, &T::vDescIncond).antigas({"ValorDescontoIncondicional"}),
        decimal(c::vDescCond, &T::vDescCond).antigas({"vDescontoCondicional"}), // so spelled
        decimal(c::vISSRet, &T::vISSRet).antigas({"ValorISSRetido"}),
        codigo(c::indISS, &T::indISS, &indISSToStr, &StrToindISS),
        texto(c::cServico, &T::cServico),
        inteiro(c::cMun, &T::cMun),
        inteiro(c::cPais, &T::cPais, "1058"),
        texto(c::nProcesso, &T::nProcesso),
        codigo(c::indIncentivo, &T::indIncentivo, &L::IndIncentivoToStr, &L::StrToIndIncentivo),
    };
});

// The IPI, PIS and COFINS sections: taken when CST holds a value; a CST no list knows is kept as the
// converter's first code and ends the section's reading.
template <class G>
void lerComCST(const IniTexto& ini, const QString& sec, G& g, const Chaves<G>& cst, const Chaves<G>& resto,
               bool (*conhecido)(const QString&)) {
    const std::optional<QString> v = ini.valor(sec, QStringLiteral("CST"));
    if (!v || v->isEmpty() || *v == QLatin1String("FIM"))
        return;
    lerChaves(ini, sec, g, cst);
    if (conhecido(*v))
        lerChaves(ini, sec, g, resto);
}

bool ipiConhecido(const QString& s) {
    bool ok = false;
    StrToCstIpi(ok, s);
    return ok;
}
bool pisConhecido(const QString& s) {
    bool ok = false;
    L::StrToCSTPIS(ok, s);
    return ok;
}

// PISST and COFINSST: taken when a base or a quantity is there under either name.
bool substituicaoPresente(const IniTexto& ini, const QString& sec) {
    const auto junto = [&](const char* base, const char* qtd) {
        return ini.valor(sec, QLatin1String(base)).value_or(QStringLiteral("F")) +
               ini.valor(sec, QLatin1String(qtd)).value_or(QStringLiteral("IM"));
    };
    QString t = junto("ValorBase", "Quantidade");
    if (t == QLatin1String("FIM"))
        t = junto("vBC", "qBCProd");
    return !t.isEmpty() && t != QLatin1String("FIM");
}

void lerISSQN(const IniTexto& ini, const QString& sec, TISSQN& iss) {
    const Chave<TISSQN>& base = camposISSQN().front();
    const std::optional<QString> v = textoLido(ini, sec, base, QStringLiteral("FIM"));
    if (!v || v->isEmpty() || *v == QLatin1String("FIM"))
        return;
    if (!positivo(moedaOuRecusar(*v, Local{sec, base.nome})))
        return;
    lerChaves(ini, sec, iss, camposISSQN());
}

} // namespace

void lerOutrosImpostos(Leitura& l, TImposto& imp, int n) {
    const IniTexto& ini = l.ini;
    lerComCST(ini, doItem("IPI", n), imp.IPI, camposIPICST(), camposIPI(), &ipiConhecido);
    const QString ii = doItem("II", n);
    if (comValor(ini, ii, {"vBC", "ValorBase"}))
        lerChaves(ini, ii, imp.II, camposII());
    lerComCST(ini, doItem("PIS", n), imp.PIS, camposPISCST(), camposPIS(), &pisConhecido);
    if (substituicaoPresente(ini, doItem("PISST", n)))
        lerChaves(ini, doItem("PISST", n), imp.PISST, camposPISST());
    lerComCST(ini, doItem("COFINS", n), imp.COFINS, camposCOFINSCST(), camposCOFINS(), &pisConhecido);
    if (substituicaoPresente(ini, doItem("COFINSST", n)))
        lerChaves(ini, doItem("COFINSST", n), imp.COFINSST, camposCOFINSST());
    lerISSQN(ini, doItem("ISSQN", n), imp.ISSQN);
}

void gravarOutrosImpostos(Escrita& e, const TImposto& imp, int n) {
    if (!imp.IPI.cEnq.isEmpty()) {
        e.gravar(doItem("IPI", n), imp.IPI, camposIPICST());
        e.gravar(doItem("IPI", n), imp.IPI, camposIPI());
    }
    if (positivo(imp.II.vBc))
        e.gravar(doItem("II", n), imp.II, camposII());
    e.gravar(doItem("PIS", n), imp.PIS, camposPISCST());
    e.gravar(doItem("PIS", n), imp.PIS, camposPIS());
    if (positivo(imp.PISST.vBc) || positivo(imp.PISST.qBCProd))
        e.gravar(doItem("PISST", n), imp.PISST, camposPISST());
    e.gravar(doItem("COFINS", n), imp.COFINS, camposCOFINSCST());
    e.gravar(doItem("COFINS", n), imp.COFINS, camposCOFINS());
    if (positivo(imp.COFINSST.vBC) || positivo(imp.COFINSST.qBCProd))
        e.gravar(doItem("COFINSST", n), imp.COFINSST, camposCOFINSST());
    if (positivo(imp.ISSQN.vBC))
        e.gravar(doItem("ISSQN", n), imp.ISSQN, camposISSQN());
}

std::vector<TabelaDescrita> tabelasImpostos() {
    return listaImpostos.descritas();
}

} // namespace talvex::nfe::ini
