// The item's IPI, II, PIS, PISST, COFINS, COFINSST and ISSQN sections in the INI form. Each carries its
// group flat; only the PIS and COFINS writers choose keys by the CST.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/campos_imposto_outros.h"
#include "fiscal/nfe/nfe_ini_grupos.h"
#include "fiscal/nfe/nfe_ini_impostos_chaves.h"
#include "fiscal/nfe/nfe_model.h"

namespace talvex::nfe::ini {

namespace {

namespace f = talvex::nfe::campos;
namespace L = RUVeDFeConversao;
using namespace RUVeNFeConversao;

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
} // namespace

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

namespace {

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
