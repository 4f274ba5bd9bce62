#include "app/telas_email.h"

#include "app/frm_home.h"
#include "app/frm_status.h"
#include "app/principal.h"
#include "app/tdi.h"
#include "comm/envio_email_oauth.h"
#include "comm/frm_authenticate_oauth.h"
#include "comm/frm_email.h"
#include "comm/frm_email_pessoa.h"
#include "commerce/purchase_orders/frm_pedido_compra.h"
#include "data/tdm.h"
#include "finance/boleto_email.h"
#include "finance/email_documento_oauth.h"
#include "host/familia_mail.h"
#include "registers/frm_cad_emp.h"
#include "registers/frm_pessoa.h"
#include "sales/estrada_nfe.h"

namespace {

// The company register's sheet: no addresses, "EMP.pdf".
class TDocumentoEmpresa : public talvex::comm::IDocumentoEmail {
public:
    explicit TDocumentoEmpresa(TfrmCadEmp* tela) : m_tela(tela) {}
    QString Enderecos() override { return QString(); }
    QString NomeArquivo() override { return m_tela ? QStringLiteral("EMP.pdf") : QString(); }
    void Renderizar(const QString& caminho) override { m_tela->GerarFicha(caminho); }

private:
    TfrmCadEmp* m_tela;
};

// A send shows the program's status window while it runs.
void statusDoEnvio(const QString& texto) {
    if (texto.isEmpty()) {
        TFrmStatus::Ocultar();
    } else {
        TFrmStatus::Mostrar(texto);
        TFrmStatus::Processar();
    }
}

} // namespace

void InstalarEmailDocumento() {
    talvex::comm::TEmailDocumento::FormularioNome = [](const QString& aba) -> QWidget* {
        return frmprincipal && frmprincipal->TDI ? frmprincipal->TDI->FormularioNome(aba) : nullptr;
    };
    talvex::comm::RegistrarDocumentoEmail(QStringLiteral("Empresas"), [](QWidget* tela) {
        return std::make_unique<TDocumentoEmpresa>(qobject_cast<TfrmCadEmp*>(tela));
    });
    TfrmCadEmp::OnEmail = [](TfrmCadEmp* tela) {
        auto* familia = talvex::host::DaExecucao<talvex::host::FamiliaMail>();
        talvex::comm::TfrmEmail frm(*dm->Ini, familia ? familia->RUVeMail1.get() : nullptr, tela);
        frm.Dados.OnStatus = statusDoEnvio;
        frm.exec();
    };
    // The purchase order's e-mail: its document is the purchase printouts' (app/relatorios_compra).
    TfrmPedidoCompra::OnEmail = [](TfrmPedidoCompra& tela) {
        auto* familia = talvex::host::DaExecucao<talvex::host::FamiliaMail>();
        talvex::comm::TfrmEmail frm(*dm->Ini, familia ? familia->RUVeMail1.get() : nullptr, &tela);
        frm.Dados.OnStatus = statusDoEnvio;
        frm.exec();
    };
    TFrmPessoa::OnGerenciadorEmail = [](QWidget* owner, const QList<QVariantMap>& linhas) {
        talvex::comm::TFrmEmailPessoa frm(*dm->Ini, linhas, owner);
        frm.Dados->OnStatus = statusDoEnvio;
        frm.exec();
    };
}

void InstalarEnvioEmailOAuth() {
    const auto fabrica = []() -> std::unique_ptr<talvex::finance::IEnvioEmailOAuth> {
        return std::make_unique<talvex::comm::TEnvioEmailOAuth>(*dm->Ini);
    };
    talvex::finance::TBoletoEmail::FabricaOAuth = fabrica;
    talvex::sales::EstradaNFe::FabricaOAuth = fabrica;
    // The manifest, CT-e, NFS-e and purchase NF-e screens' document mails.
    talvex::finance::EmailDocumentoOAuth::Fabrica = fabrica;
    // The data module is made after the screens are installed: its settings file is taken at the send.
    TFrmHome::OnEnviarEmail = [](const talvex::app::TConfigHome& c, const talvex::app::TEmailSolicitacao& e) {
        talvex::app::EnvioSolicitacao (*dm->Ini)(c, e);
    };
}
