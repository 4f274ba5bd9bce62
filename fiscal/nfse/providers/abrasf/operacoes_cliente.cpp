#include "fiscal/nfse/providers/abrasf/operacoes_cliente.h"

#include <algorithm>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse::abrasf {

const std::vector<TOperacaoNomeada>& OperacoesAbrasf1() {
    static const std::vector<TOperacaoNomeada> v{{TMetodo::tmRecepcionar, "RecepcionarLoteRps"},
                                                 {TMetodo::tmConsultarLote, "ConsultarLoteRps"},
                                                 {TMetodo::tmConsultarSituacao, "ConsultarSituacaoLoteRps"},
                                                 {TMetodo::tmConsultarNFSePorRps, "ConsultarNfsePorRps"},
                                                 {TMetodo::tmConsultarNFSe, "ConsultarNfse"},
                                                 {TMetodo::tmCancelarNFSe, "CancelarNfse"}};
    return v;
}

const std::vector<TOperacaoNomeada>& OperacoesAbrasf2() {
    static const std::vector<TOperacaoNomeada> v{
        {TMetodo::tmRecepcionar, "RecepcionarLoteRps"},
        {TMetodo::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono"},
        {TMetodo::tmGerar, "GerarNfse"},
        {TMetodo::tmConsultarLote, "ConsultarLoteRps"},
        {TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa"},
        {TMetodo::tmConsultarNFSePorRps, "ConsultarNfsePorRps"},
        {TMetodo::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado"},
        {TMetodo::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado"},
        {TMetodo::tmCancelarNFSe, "CancelarNfse"},
        {TMetodo::tmSubstituirNFSe, "SubstituirNfse"}};
    return v;
}

const char* RespostaAbrasf(TMetodo M) {
    switch (M) {
    case TMetodo::tmRecepcionar:
        return "EnviarLoteRpsResposta";
    case TMetodo::tmRecepcionarSincrono:
        return "EnviarLoteRpsSincronoResposta";
    case TMetodo::tmGerar:
        return "GerarNfseResposta";
    case TMetodo::tmConsultarLote:
        return "ConsultarLoteRpsResposta";
    case TMetodo::tmConsultarSituacao:
        return "ConsultarSituacaoLoteRpsResposta";
    case TMetodo::tmConsultarNFSePorRps:
        return "ConsultarNfseRpsResposta";
    case TMetodo::tmConsultarNFSe:
        return "ConsultarNfseResposta";
    case TMetodo::tmConsultarNFSePorFaixa:
        return "ConsultarNfseFaixaResposta";
    case TMetodo::tmConsultarNFSeServicoPrestado:
        return "ConsultarNfseServicoPrestadoResposta";
    case TMetodo::tmConsultarNFSeServicoTomado:
        return "ConsultarNfseServicoTomadoResposta";
    case TMetodo::tmCancelarNFSe:
        return "CancelarNfseResposta";
    case TMetodo::tmSubstituirNFSe:
        return "SubstituirNfseResposta";
    default:
        return "";
    }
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
            .elemento = Guardar(o.elemento ? QByteArray(o.elemento)
                                           : QByteArray(R.prefixoElemento) + nome + R.sufixoElemento),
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
