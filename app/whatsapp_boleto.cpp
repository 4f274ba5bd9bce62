#include "app/whatsapp_boleto.h"

#include "comm/frm_whatsapp_envio.h"
#include "comm/whatsapp_envio.h"

#include <QLabel>
#include <QPointer>

namespace talvex::app {

namespace {
// The screen asks at its start whether the gateway is there; it waits no longer than this for the answer.
constexpr int kPingMs = 2000;
} // namespace

talvex::finance::CanalWhatsAppBoleto CanalWhatsAppBoleto(TWhatsAppEnvio* cliente, QWidget* parent) {
    talvex::finance::CanalWhatsAppBoleto c;
    QPointer<QWidget> pai(parent);
    c.Online = [cliente] {
        if (!cliente)
            return false;
        const int antes = cliente->TempoLimitePingMs;
        cliente->TempoLimitePingMs = std::min(antes, kPingMs);
        const bool ok = cliente->GetServerOnline();
        cliente->TempoLimitePingMs = antes;
        return ok;
    };
    c.Dialogo = [pai](talvex::finance::PedidoWhatsAppBoleto& p) {
        TFrmWhatsAppEnvio dlg(pai.data());
        dlg.Anexos = p.Anexos;
        dlg.Mensagem = p.Mensagem;
        dlg.NumeroCelular = p.Numero;
        dlg.PastaArquivos = p.PastaArquivos;
        dlg.lblOrigem->setText(p.Origem);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        p.Numero = dlg.NumeroCelular;
        p.Mensagem = dlg.Mensagem;
        p.AnexosPipe = dlg.AnexosPipe;
        return true;
    };
    c.Enviar = [cliente](const QString& numero, const QString& mensagem, const QString& anexos) {
        return cliente && cliente->Enviar(numero, mensagem, anexos);
    };
    return c;
}

void LigarWhatsAppBoleto(TWhatsAppEnvio* cliente) {
    talvex::finance::DefinirCanalWhatsAppBoleto(
        [cliente](QWidget* parent) { return CanalWhatsAppBoleto(cliente, parent); });
}

} // namespace talvex::app
