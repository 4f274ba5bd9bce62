/*
 * Connects the screens that send mail to the mail dialog and to the OAuth2 sender by filling
 * static hooks with lambdas. A screen's hook opens a modal dialog, while factories registered by
 * name wrap a screen in an adapter that supplies addresses, file name and PDF. The quote adapter
 * reads the saved quote through the connection of the screen it wraps. Installing just stores the
 * handlers; main window, mail component and settings are looked up when a handler runs. Most
 * handlers keep a reference to the data module, which must outlive them.
 */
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
#include "commerce/quotes/frm_cons_orc.h"
#include "commerce/quotes/frm_orc.h"
#include "commerce/quotes/frm_orcamento_cadastro.h"
#include "commerce/quotes/orc_dados.h"
#include "data/tdm.h"
#include "finance/boleto_email.h"
#include "finance/email_documento_oauth.h"
#include "host/familia_mail.h"
#include "platform/base/eruve_exception.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "registers/frm_cad_emp.h"
#include "registers/frm_pessoa.h"
#include "sales/estrada_nfe.h"

namespace {

// The company register's sheet: no addresses, "EMP.pdf".
class TDocumentoEmpresa : public talvex::comm::IDocumentoEmail {
public:
    explicit TDocumentoEmpresa(TfrmCadEmp* tela) : m_tela(tela) {}
    QString Enderecos() override { return QString(); }
    // A null screen, left by a failed cast in the factory, gives an empty name.
    QString NomeArquivo() override { return m_tela ? QStringLiteral("EMP.pdf") : QString(); }
    void Renderizar(const QString& caminho) override { m_tela->GerarFicha(caminho); }

private:
    TfrmCadEmp* m_tela;
};

// Adapter for the quote open in the search screen. Its three methods ask orcamento() first, and 0
// means there is no saved quote to send: the two text methods then answer with an empty string,
// while rendering throws.
class TDocumentoOrcamento : public talvex::comm::IDocumentoEmail {
public:
    explicit TDocumentoOrcamento(Tfrmconsorc* mesa) : m_mesa(mesa) {}
    QString Enderecos() override {
        if (orcamento() <= 0)
            return QString();
        // A register address made of blanks is trimmed to '' and turned into null by nullif, so
        // coalesce falls through to the quote's own address just as it does when the join finds no
        // customer.
        auto& d = m_mesa->Orc()->Dados();
        // A customer without register keeps the address typed on the quote.
        const QVariant email = d.Conexao().ExecSQLScalar(
            QStringLiteral(R"(select coalesce(nullif(trim(c."EMAIL"), ''), o."EMAIL_ORC") from "ORC" o )"
                           R"(left join "CADCLI" c on c."CODCLI" = o."CODCLI" where o."CODVENDA" = :v)"),
            {{QStringLiteral("v"), orcamento()}});
        // Ends the transaction the select ran in; the value is already held in email. The quote is
        // not being edited at this point, since orcamento() gives 0 during an edit.
        d.Conexao().Rollback();
        return email.toString();
    }
    QString NomeArquivo() override {
        if (orcamento() <= 0)
            return QString();
        auto& d = m_mesa->Orc()->Dados();
        TDBQuery q(&d.Conexao());
        // The left join keeps the quote's row when its customer is not in the register. NOME then
        // comes from the name typed on the quote, or is '' when that is null too.
        q.SQL.SetText(QStringLiteral(R"(select o."DATA", coalesce(c."RAZAOSOC", o."NOME_ORC", '') as "NOME" )"
                                     R"(from "ORC" o left join "CADCLI" c on c."CODCLI" = o."CODCLI" )"
                                     R"(where o."CODVENDA" = :v)"));
        q.ParamByName(QStringLiteral("v")).SetAsInteger(orcamento());
        q.Open();
        // Name and date are copied into locals before Close and Rollback, because the file name is
        // built after the query has ended.
        const QString nome = q.FieldByName(QStringLiteral("NOME")).AsString().trimmed();
        const QDate data = q.FieldByName(QStringLiteral("DATA")).AsDateTime().date();
        q.Close();
        d.Conexao().Rollback();
        return talvex::comm::NomeArquivoOrcamento(nome, orcamento(), data);
    }
    void Renderizar(const QString& caminho) override {
        if (orcamento() <= 0)
            throw ERUVeException(QStringLiteral("Salve o orçamento antes de enviá-lo."));
        // GerarOrc reports failure by its result. Throwing here keeps a missing PDF from being
        // taken for a finished one.
        if (!m_mesa->GerarOrc(orcamento(), caminho))
            throw ERUVeException(
                QStringLiteral("O PDF do orçamento não foi gerado; o e-mail não foi enviado."));
    }

private:
    int orcamento() const {
        // The tests run left to right, so a screen of another type (null after the cast) or one
        // without an entry form stops before Dados() is reached. A quote in edit counts as 0
        // because the queries and the printout work from the stored row, which may differ from
        // what is on screen.
        if (!m_mesa || !m_mesa->Orc() || m_mesa->Orc()->Dados().Editando())
            return 0;
        return m_mesa->Orc()->Dados().CodVenda();
    }
    Tfrmconsorc* m_mesa;
};

// A send shows the program's status window while it runs.
void statusDoEnvio(const QString& texto) {
    // An empty text is the signal to hide the window, so through this callback it stays up until
    // one arrives.
    if (texto.isEmpty()) {
        TFrmStatus::Ocultar();
    } else {
        TFrmStatus::Mostrar(texto);
        TFrmStatus::Processar();
    }
}

} // namespace

void InstalarEmailDocumento(Tdm& modulo) {
    // The main window is tested at call time, so this may be installed before it exists; until
    // then the lookup answers null.
    talvex::comm::TEmailDocumento::FormularioNome = [](const QString& aba) -> QWidget* {
        return frmprincipal && frmprincipal->TDI ? frmprincipal->TDI->FormularioNome(aba) : nullptr;
    };
    talvex::comm::RegistrarDocumentoEmail(QStringLiteral("Empresas"), [](QWidget* tela) {
        return std::make_unique<TDocumentoEmpresa>(qobject_cast<TfrmCadEmp*>(tela));
    });
    TfrmCadEmp::OnEmail = [&modulo](TfrmCadEmp* tela) {
        auto* familia = talvex::host::DaExecucao<talvex::host::FamiliaMail>();
        // The mail component belongs to the family, and null is passed when the run has none. The
        // dialog lives on the stack and exec() blocks, so it and its status callback end with this
        // handler.
        talvex::comm::TfrmEmail frm(*modulo.Ini, familia ? familia->RUVeMail1.get() : nullptr, tela);
        frm.Dados.OnStatus = statusDoEnvio;
        frm.exec();
    };
    // The purchase order's e-mail: its document is the purchase printouts' (app/relatorios_compra).
    TfrmPedidoCompra::OnEmail = [&modulo](TfrmPedidoCompra& tela) {
        auto* familia = talvex::host::DaExecucao<talvex::host::FamiliaMail>();
        talvex::comm::TfrmEmail frm(*modulo.Ini, familia ? familia->RUVeMail1.get() : nullptr, &tela);
        frm.Dados.OnStatus = statusDoEnvio;
        frm.exec();
    };
    talvex::comm::RegistrarDocumentoEmail(QStringLiteral("Orçamentos"), talvex::app::DocumentoEmailOrcamento);
    // Shared by both quote screens. The hooks below capture it by copy, so they stay usable after
    // this function returns; the copy still refers to the same data module.
    const auto dialogo = [&modulo](QWidget* dono) {
        auto* familia = talvex::host::DaExecucao<talvex::host::FamiliaMail>();
        talvex::comm::TfrmEmail frm(*modulo.Ini, familia ? familia->RUVeMail1.get() : nullptr, dono);
        frm.Dados.OnStatus = statusDoEnvio;
        frm.exec();
    };
    Tfrmorc::OnEmail = [dialogo](Tfrmorc& tela) { dialogo(&tela); };
    // The newer quote screen's tab is of no kind: the message goes without a document.
    TFrmOrcamentoCadastro::OnEmail = [dialogo](TFrmOrcamentoCadastro& tela) { dialogo(&tela); };
    // This dialog works from the rows handed over by the people screen instead of a registered
    // document, and it is given no mail component.
    TFrmPessoa::OnGerenciadorEmail = [&modulo](QWidget* owner, const QList<QVariantMap>& linhas) {
        talvex::comm::TFrmEmailPessoa frm(*modulo.Ini, linhas, owner);
        frm.Dados->OnStatus = statusDoEnvio;
        frm.exec();
    };
}

void InstalarEnvioEmailOAuth(Tdm& modulo) {
    // One factory is copied into three hooks. A call builds a new sender over the module's
    // settings, and the unique_ptr makes the caller its owner.
    const auto fabrica = [&modulo]() -> std::unique_ptr<talvex::finance::IEnvioEmailOAuth> {
        return std::make_unique<talvex::comm::TEnvioEmailOAuth>(*modulo.Ini);
    };
    talvex::finance::TBoletoEmail::FabricaOAuth = fabrica;
    talvex::sales::EstradaNFe::FabricaOAuth = fabrica;
    // The manifest, CT-e, NFS-e and purchase NF-e screens' document mails.
    talvex::finance::EmailDocumentoOAuth::Fabrica = fabrica;
    // The company's settings file as it is at the send.
    TFrmHome::OnEnviarEmail = [&modulo](const talvex::app::TConfigHome& c,
                                        const talvex::app::TEmailSolicitacao& e) {
        talvex::app::EnvioSolicitacao (*modulo.Ini)(c, e);
    };
}

namespace talvex::app {

std::unique_ptr<talvex::comm::IDocumentoEmail> DocumentoEmailOrcamento(QWidget* mesa) {
    // A widget that is not the older quote search becomes null here, which the adapter treats as
    // having no quote.
    return std::make_unique<TDocumentoOrcamento>(qobject_cast<Tfrmconsorc*>(mesa));
}

} // namespace talvex::app
