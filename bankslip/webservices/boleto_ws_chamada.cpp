#include "bankslip/webservices/boleto_ws_chamada.h"

#include "bankslip/ruve_boleto.h"
#include "bankslip/ruve_boleto_retorno_ws.h"
#include "bankslip/webservices/boleto_ws.h"
#include "bankslip/webservices/boleto_ws_servicos.h"
#include "components/ruve_json.h"
#include "platform/base/text_codec.h"

#include <QStringDecoder>

QString RespostaChamada::Descricao() const {
    if (!respondeu && texto.isEmpty())
        return falha;
    return QStringLiteral("HTTP %1%2")
        .arg(http)
        .arg(texto.isEmpty() ? QString() : QStringLiteral(": ") + texto);
}

std::unique_ptr<TRUVeJSONObject> TRetornoEnvioRetido::abrirTitulo(TRUVeBoletoRetornoWS* r, bool& resultado) {
    const TOperacao op = FRUVeBoleto->Configuracoes().WebService.Operacao;
    r->Header.Operacao = op;
    resultado = true;
    if (FRetido) {
        FRetido = false;
        r->HTTPResultCode = 0;
        if (!FMotivoRetido.isEmpty())
            talvex::bankslip::ws::Rejeitar(r, QString(), QString(), FMotivoRetido);
        FMotivoRetido.clear();
        resultado = false;
        return nullptr;
    }
    if (talvex::bankslip::ws::SemRespostaAoRegistro(*this, r, op))
        return nullptr;
    return talvex::bankslip::ws::AbrirResposta(*this, r, QString(), resultado);
}

bool TRetornoEnvioRetido::lerTitulo(TRUVeBoletoRetornoWS* r,
                                    const std::function<void(const TRUVeJSONObject*)>& recusar,
                                    bool resultadoRecusa,
                                    const std::function<bool(const TRUVeJSONObject*)>& ler) {
    bool resultado = true;
    const auto json = abrirTitulo(r, resultado);
    if (!json)
        return resultado;
    if (FHTTPResultCode < 200 || FHTTPResultCode > 299) {
        recusar(json.get());
        return resultadoRecusa;
    }
    return talvex::bankslip::ws::LerSemExcecao(r, FHTTPResultCode, [&] { return ler(json.get()); });
}

namespace talvex::bankslip::ws {

RespostaChamada ChamadaAuxiliar(TBoletoWSREST& w, const QString& metodo, const QString& url,
                                const QStringList& cabecalhos, const QString& corpo) {
    THTTPSend& h = *w.FHTTPSend;
    w.DefinirProxy();
    w.CarregaCertificados();
    h.Clear();
    h.Timeout = w.FBoleto->Configuracoes().WebService.TimeOut;
    h.Headers = QStringList{QStringLiteral("Accept: application/json")} + cabecalhos;
    h.MimeType = QByteArrayLiteral("application/json");
    if (!corpo.isEmpty())
        h.Document = corpo.toUtf8();
    TBoletoWS& ws = *w.FBoletoWS;
    ws.DoLog(QStringLiteral("URL: [") + metodo + QStringLiteral("] ") + url, TNivelLog::logSimples);
    ws.DoLog(QStringLiteral("Header:") + kCRLF + h.Headers.join(kCRLF), TNivelLog::logParanoico);
    if (!corpo.isEmpty())
        ws.DoLog(QStringLiteral("Comando Enviar: ") + corpo, TNivelLog::logSimples);
    RespostaChamada r;
    r.respondeu = h.HTTPMethod(metodo, url);
    r.http = h.ResultCode;
    r.falha = h.LastErrorDesc;
    const QByteArray bruto = h.Document.trimmed();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    r.texto = utf8.decode(bruto);
    if (utf8.hasError())
        r.texto = DecodeWin1252(bruto);
    ws.DoLog(QStringLiteral("Retorno Envio: %1 %2").arg(r.http).arg(r.texto.isEmpty() ? r.falha : r.texto),
             TNivelLog::logSimples);
    h.Clear();
    return r;
}

bool ReterTitulo(TBoletoWSClass& w, const QString& motivo) {
    w.FRetornoWS.clear();
    w.FPURL->Clear();
    TRetornoEnvioClass* leitor = w.FBoletoWS->RetornoBanco();
    if (leitor) {
        leitor->Clear();
        leitor->FHTTPResultCode = 0;
        leitor->FCodRetorno = 0;
        leitor->FMsg = w.FBoletoWS->Log().Mascarar(motivo);
        if (auto* retido = dynamic_cast<TRetornoEnvioRetido*>(leitor))
            retido->Reter(leitor->FMsg);
    }
    w.FBoletoWS->DoLog(QStringLiteral("Título não enviado: ") +
                           (motivo.isEmpty() ? QStringLiteral("já registrado") : motivo),
                       TNivelLog::logSimples);
    return false;
}

} // namespace talvex::bankslip::ws
