/*
 * Takes a purchase from the screen to its NF-e window in steps that can each stop the run: no edit
 * under way, no pending problems, then a number the operator confirms. After that the purchase is
 * loaded again, wrapped for the window together with the regime code, and the window is opened
 * with the supplier's e-mail. When it closes, the screen reloads the purchase.
 */
#include "commerce/purchases/frm_compra_nfe.h"

#include "commerce/purchases/compra_dados.h"
#include "commerce/purchases/compra_nfe.h"
#include "commerce/purchases/frm_compra.h"
#include "data/tdm.h"
#include "finance/email_documento_oauth.h"
#include "fiscaltables/consultas_fiscais.h"
#include "fiscaltables/frm_nfe.h"
#include "fiscaltables/operacoes_nfe.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"

namespace talvex::commerce {

bool EmitirNFeCompra(Tfrmcompra& tela, TRUVeNFe& nfe, const QString& crt,
                     const fiscal::ConsultasFiscais& fiscais, const std::function<void(TfrmNFe&)>& mostrar) {
    CompraDados& dados = tela.Dados();
    if (dados.Editando())
        return false;
    const int cod = dados.CodCompra();
    const QStringList pendencias = PendenciasNFeCompra(dados.Conexao(), cod, dados.DataServidor());
    // Ends the transaction before the message boxes below, which would otherwise hold it open for
    // as long as the operator takes to answer.
    dados.Conexao().Rollback();
    for (const QString& m : pendencias)
        MessageDlg(m, mtWarning, {mbOK}, 0);
    if (!pendencias.isEmpty())
        return false;
    const int numero = NumerarNFeCompra(dados.Conexao(), cod, dados.Sessao().CodEmpresa, [](int n) {
        return MessageDlg(QStringLiteral("Confirma emissão da nota fiscal n° %1?").arg(n), mtConfirmation,
                          {mbYes, mbNo}, 0) == mrYes;
    });
    // A number of zero or less counts as no number: nothing is reloaded and no window is built.
    if (numero <= 0)
        return false;
    tela.VinculaCodCompra(cod, false, QStringLiteral("01/01/0001"));
    CompraNFeDaTela compra(dados, *fiscais.ZConnectionDB, crt);
    // The window and `compra` are locals of this function, so `mostrar` must not return before it
    // is done with the window.
    TfrmNFe janelaNFe(fiscais, nfe, compra, &tela);
    janelaNFe.entrada_saida = 0;
    const QString emails =
        dados.Conexao()
            .ExecSQLScalar(QStringLiteral(R"(select f."EMAIL" from "CADFORN" f join "COMPRAS" c )"
                                          R"(on c."CODFORN" = f."CODFORN" where c."CODCOMPRA" = :c)"),
                           {{QStringLiteral("c"), cod}})
            .toString();
    dados.Conexao().Rollback();
    // The window's mail origin (section "Email") holding an OAuth2 authorisation sends through that provider.
    if (dm && dm->Ini && !talvex::finance::LerTokenOAuth(*dm->Ini, QStringLiteral("Email")).isEmpty())
        janelaNFe.Operacoes->EnvioEmail = [](const talvex::fiscal::EmailDocumentoNFe& e) {
            // Built inside the callback, so each sending starts with a new message and no
            // attachments left from the one before.
            talvex::finance::EmailDocumentoOAuth email(QStringLiteral("Email"));
            email.AnexarXml(e.nomeXml, e.gravarXml);
            if (e.gerarPdf)
                email.Anexar(e.gerarPdf(), QStringLiteral("O PDF do DANFE"));
            email.AnexarArquivos(e.anexos);
            email.Enviar({e.para}, e.assunto, e.mensagem.join(QLatin1Char('\n')));
        };
    janelaNFe.FormShow(emails);
    if (mostrar)
        mostrar(janelaNFe);
    else
        janelaNFe.exec();
    // Uses the code `compra` holds once the window has closed, not the `cod` read at the start.
    tela.VinculaCodCompra(compra.CodCompra(), false, QStringLiteral("01/01/0001"));
    return true;
}

} // namespace talvex::commerce
