// The component's web-service calls: defined beside the dispatcher they create, so that the slip library
// itself does not depend on the web services.
#include "bankslip/bankslip_exceptions.h"
#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_titulo.h"
#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_class.h"

bool TRUVeBoleto::Enviar() {
    if (ListadeBoletos().Count() == 0 && Configuracoes().WebService.Operacao != TOperacao::tpConsulta)
        throw ERUVeBoleto(QStringLiteral("Lista de Boletos está vazia"));
    ChecarDadosObrigatorios();
    TBoletoWS ws(this);
    m_listaConsultaRetornoWeb.Clear();
    try {
        return ws.Enviar();
    } catch (const ERUVeException& e) {
        const TRetornoEnvioClass* r = ws.RetornoBanco();
        if (!r || (r->CodRetorno() == 0 && r->Msg().trimmed().isEmpty()))
            throw ERUVeBoleto(QStringLiteral("Erro: ") + e.Message());
        // The exception's own text follows: the reader's code and message may be those of an earlier title.
        throw ERUVeBoleto(
            QStringLiteral("Erro: %1\r\n%2\r\n%3").arg(r->CodRetorno()).arg(r->Msg(), e.Message()));
    }
}

bool TRUVeBoleto::GerarTokenAutenticacao(QString& AToken, QDateTime& AValidadeToken) {
    AToken.clear();
    TBoletoWS ws(this);
    return ws.NovoTokenAutenticacao(AToken, AValidadeToken);
}
