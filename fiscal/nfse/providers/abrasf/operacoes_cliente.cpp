#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

#include <algorithm>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse::abrasf {

namespace {

// Each method of the ABRASF services: its service name, the elements of its request and of its answer, and
// the families that offer it.
struct TOperacaoAbrasf {
    TMetodo metodo;
    const char* nome;
    const char *envio, *resposta;
    bool abrasf1, abrasf2;
};
constexpr TOperacaoAbrasf kOperacoesAbrasf[] = {
    {TMetodo::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsEnvio", "EnviarLoteRpsResposta", true, true},
    {TMetodo::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoEnvio",
     "EnviarLoteRpsSincronoResposta", false, true},
    {TMetodo::tmGerar, "GerarNfse", "GerarNfseEnvio", "GerarNfseResposta", false, true},
    {TMetodo::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsEnvio", "ConsultarLoteRpsResposta", true,
     true},
    {TMetodo::tmConsultarSituacao, "ConsultarSituacaoLoteRps", "ConsultarSituacaoLoteRpsEnvio",
     "ConsultarSituacaoLoteRpsResposta", true, false},
    {TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", "ConsultarNfseFaixaEnvio",
     "ConsultarNfseFaixaResposta", false, true},
    {TMetodo::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsEnvio",
     "ConsultarNfseRpsResposta", true, true},
    {TMetodo::tmConsultarNFSe, "ConsultarNfse", "ConsultarNfseEnvio", "ConsultarNfseResposta", true, false},
    {TMetodo::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoEnvio", "ConsultarNfseServicoPrestadoResposta", false, true},
    {TMetodo::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado", "ConsultarNfseServicoTomadoEnvio",
     "ConsultarNfseServicoTomadoResposta", false, true},
    {TMetodo::tmCancelarNFSe, "CancelarNfse", "CancelarNfseEnvio", "CancelarNfseResposta", true, true},
    {TMetodo::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseEnvio", "SubstituirNfseResposta", false,
     true},
};

std::vector<TOperacaoNomeada> operacoesDaFamilia(bool TOperacaoAbrasf::*AFamilia) {
    std::vector<TOperacaoNomeada> v;
    for (const TOperacaoAbrasf& o : kOperacoesAbrasf)
        if (o.*AFamilia)
            v.push_back({.metodo = o.metodo, .nome = o.nome});
    return v;
}

const TOperacaoAbrasf* operacaoAbrasf(TMetodo M) {
    const auto* o = std::find_if(std::begin(kOperacoesAbrasf), std::end(kOperacoesAbrasf),
                                 [M](const TOperacaoAbrasf& l) { return l.metodo == M; });
    return o == std::end(kOperacoesAbrasf) ? nullptr : o;
}

} // namespace

const std::vector<TOperacaoNomeada>& OperacoesAbrasf1() {
    static const std::vector<TOperacaoNomeada> v = operacoesDaFamilia(&TOperacaoAbrasf::abrasf1);
    return v;
}

const std::vector<TOperacaoNomeada>& OperacoesAbrasf2() {
    static const std::vector<TOperacaoNomeada> v = operacoesDaFamilia(&TOperacaoAbrasf::abrasf2);
    return v;
}

const char* RespostaAbrasf(TMetodo M) {
    const TOperacaoAbrasf* o = operacaoAbrasf(M);
    return o ? o->resposta : "";
}

const char* EnvioAbrasf(TMetodo M) {
    const TOperacaoAbrasf* o = operacaoAbrasf(M);
    return o ? o->envio : nullptr;
}

TRegraOperacoes RegraInterfacesInfse() {
    return {.proprias = {{.metodo = TMetodo::tmRecepcionar,
                          .nome = "RecepcionarLoteRps",
                          .acao = "INFSEGeracao/RecepcionarLoteRps"},
                         {.metodo = TMetodo::tmCancelarNFSe,
                          .nome = "CancelarNfse",
                          .acao = "INFSEGeracao/CancelarNfse"}},
            .prefixoElemento = "tem:",
            .acao = TAcaoPedido::apBarraOperacao,
            .baseAcao = "INFSEConsultas"};
}

namespace {

QByteArray grafado(const char* ANome, TGrafia AGrafia) {
    const QByteArray r(ANome);
    switch (AGrafia) {
    case TGrafia::grMaiusculas:
        return r.toUpper();
    case TGrafia::grMinuscula:
        return r.left(1).toLower() + r.mid(1);
    default:
        return r;
    }
}

} // namespace

const char* TTabelaOperacoes::Guardar(const QByteArray& ATexto) {
    // A deque never moves what it holds, and a QByteArray's data stays where it is.
    FTextos.push_back(ATexto);
    return FTextos.back().constData();
}

TTabelaOperacoes::TTabelaOperacoes(TTabelaCliente ABase, const TRegraOperacoes& R)
    : FTabela(std::move(ABase)) {
    std::vector<TOperacaoNomeada> linhas;
    for (const TOperacaoNomeada& o : R.operacoes)
        if (std::find(R.ausentes.begin(), R.ausentes.end(), o.metodo) == R.ausentes.end())
            linhas.push_back(o);
    for (const TOperacaoNomeada& p : R.proprias) {
        auto i = std::find_if(linhas.begin(), linhas.end(),
                              [&](const TOperacaoNomeada& o) { return o.metodo == p.metodo; });
        if (i != linhas.end())
            *i = p;
        else
            linhas.push_back(p);
    }
    FTabela.operacoes.clear();
    for (const TOperacaoNomeada& o : linhas) {
        const QByteArray nome = grafado(o.nome, R.grafia);
        QByteArray acao;
        if (o.acao)
            acao = o.acao;
        else if (R.acao != TAcaoPedido::apNenhuma) {
            acao = R.baseAcao;
            if (R.acao == TAcaoPedido::apBarraOperacao)
                acao += '/';
            acao += (R.acao == TAcaoPedido::apMaiusculas ? nome.toUpper() : nome) + R.sufixoAcao;
        }
        TOperacaoCliente linha{
            .metodo = o.metodo,
            .elemento = o.elemento      ? Guardar(o.elemento)
                        : R.comElemento ? Guardar(QByteArray(R.prefixoElemento) + nome + R.sufixoElemento)
                                        : nullptr,
            .acao = Guardar(acao)};
        linha.resposta = R.caminho;
        if (R.resultado)
            linha.resposta.push_back(Guardar(nome + "Result"));
        const char* resposta = o.resposta ? o.resposta : R.resposta ? RespostaAbrasf(o.metodo) : "";
        if (*resposta)
            linha.resposta.push_back(resposta);
        FTabela.operacoes.push_back(std::move(linha));
    }
}

} // namespace talvex::nfse::abrasf
