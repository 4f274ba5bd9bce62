/*
 * Expands one system's short description into a full table of operations, giving each listed
 * method its request element, SOAP action and path to the answer. The constructor does this in one
 * pass, starting from the standard names and letting the system's own entries replace them. The
 * table points to its texts without owning them, so texts built here go into storage kept by the
 * object and stay valid only as long as it does.
 */
#include "fiscal/nfse/nfse_pedido_abrasf.h"

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

struct OperacaoPedidoAbrasf {
    TMetodo metodo;
    const char* nome;
    const char* resposta; // none: the range query's, which cities name differently
};

// Row order becomes the order of the finished table. A system's own action or answer for a method
// without a row here has no effect.
const OperacaoPedidoAbrasf kOperacoesPedidoAbrasf[] = {
    {TMetodo::tmRecepcionar, "RecepcionarLoteRps", "EnviarLoteRpsResposta"},
    {TMetodo::tmRecepcionarSincrono, "RecepcionarLoteRpsSincrono", "EnviarLoteRpsSincronoResposta"},
    {TMetodo::tmGerar, "GerarNfse", "GerarNfseResposta"},
    {TMetodo::tmConsultarLote, "ConsultarLoteRps", "ConsultarLoteRpsResposta"},
    {TMetodo::tmConsultarNFSePorFaixa, "ConsultarNfsePorFaixa", nullptr},
    {TMetodo::tmConsultarNFSePorRps, "ConsultarNfsePorRps", "ConsultarNfseRpsResposta"},
    {TMetodo::tmConsultarNFSeServicoPrestado, "ConsultarNfseServicoPrestado",
     "ConsultarNfseServicoPrestadoResposta"},
    {TMetodo::tmConsultarNFSeServicoTomado, "ConsultarNfseServicoTomado",
     "ConsultarNfseServicoTomadoResposta"},
    {TMetodo::tmCancelarNFSe, "CancelarNfse", "CancelarNfseResposta"},
    {TMetodo::tmSubstituirNFSe, "SubstituirNfse", "SubstituirNfseResposta"},
};

} // namespace

// Needed for text built at run time, whose temporaries die with their statement. A stored text
// must not be changed later, as that could move its data.
const char* TTabelaPedidoAbrasf::Guardar(const QByteArray& ATexto) {
    // A deque never moves what it holds, and a QByteArray's data stays where it is.
    FTextos.push_back(ATexto);
    return FTextos.back().constData();
}

TTabelaPedidoAbrasf::TTabelaPedidoAbrasf(const TPedidoAbrasf& P) {
    FTabela.declaracoes = {P.declaracao};
    FTabela.declaracoes.insert(FTabela.declaracoes.end(), P.outrasDeclaracoes.begin(),
                               P.outrasDeclaracoes.end());
    FTabela.prefixoAcao = P.prefixoAcao;
    FTabela.prefixoAcaoPadrao = P.prefixoAcaoPadrao;
    FTabela.cabecalho = {"nfseCabecMsg", P.embutir};
    FTabela.mensagem = {"nfseDadosMsg", P.embutir};
    FTabela.limpeza = P.limpeza;
    const QByteArray prefixo = QByteArray(P.prefixo) + ':';
    for (const OperacaoPedidoAbrasf& o : kOperacoesPedidoAbrasf) {
        const QByteArray nome(o.nome);
        QByteArray acao;
        // apBarraOperacao adds the slash itself; the next two join directly, so their base must
        // already end in its separator. apMaiusculas raises only the operation: GERARNFSE.
        switch (P.acao) {
        case TAcaoPedido::apBarraOperacao:
            acao = QByteArray(P.baseAcao) + '/' + nome;
            break;
        case TAcaoPedido::apOperacao:
            acao = QByteArray(P.baseAcao) + nome;
            break;
        case TAcaoPedido::apMaiusculas:
            acao = QByteArray(P.baseAcao) + nome.toUpper();
            break;
        case TAcaoPedido::apNenhuma:
            break;
        }
        // An own action replaces the whole text, base included, even under apNenhuma. If a method
        // is entered twice, the last entry counts.
        for (const auto& [metodo, propria] : P.acoesProprias)
            if (metodo == o.metodo)
                acao = propria;
        TOperacaoCliente linha{
            .metodo = o.metodo, .elemento = Guardar(prefixo + nome + "Request"), .acao = Guardar(acao)};
        linha.resposta = P.caminho;
        const char* resposta = o.resposta ? o.resposta : P.respostaFaixa;
        for (const auto& [metodo, propria] : P.respostasProprias)
            if (metodo == o.metodo)
                resposta = propria;
        // Each piece between slashes becomes one more step after the common path, so A/B adds two.
        for (const QByteArray& parte : QByteArray(resposta).split('/'))
            linha.resposta.push_back(Guardar(parte));
        FTabela.operacoes.push_back(std::move(linha));
    }
}

} // namespace talvex::nfse
