/*
 * Logs the main window in to the ordering app and forwards register changes to it. The login reads
 * its settings from PARAM_NF, runs once and leaves the TAuthentication object in the main window.
 * The installed callbacks fetch that object at the moment of each change, so they can be installed
 * before the login exists. Whether the app is in use is asked again on the connection of the
 * changed row.
 */
#include "app/app_pedidos_principal.h"

#include "app/principal.h"
#include "comm/configure_request.h"
#include "comm/rest_cliente.h"
#include "data/tdm.h"
#include "platform/base/dialogs.h"
#include "platform/base/eruve_exception.h"
#include "platform/base/protect.h"
#include "platform/db/connection.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "registers/produto_subcadastros.h"
#include "sales/mesas.h"

#include <QDebug>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>

namespace talvex::app {

void LigarAppPedidos(Tfrmprincipal& principal, TDBConnection& conexao, const QString& pastaConfiguracao) {
    QString usuario, senha, url;
    // Hands the single PARAM_NF row to tomar, which is not called when no row has the app switched
    // on. A database error is logged and swallowed, so the caller's variables stay empty and the
    // login goes on. Both paths roll back, so the read leaves no transaction open.
    const auto ler = [&conexao](const QString& colunas, const std::function<void(TDBQuery&)>& tomar) {
        try {
            TDBQuery q(&conexao);
            q.SQL.SetText(
                QStringLiteral(R"(select %1 from "PARAM_NF" where "USA_API_NOSKEL" limit 1)").arg(colunas));
            q.Open();
            if (!q.IsEmpty())
                tomar(q);
            q.Close();
            conexao.Rollback();
        } catch (const ERUVeException& e) {
            conexao.Rollback();
            qWarning().noquote() << QStringLiteral("Aplicativo de pedidos: parâmetros não lidos:")
                                 << e.Message();
        }
    };
    // A failure to read the switch counts as the app being off: it is logged and no login is
    // tried.
    try {
        const bool usa = UsaApiNoskel(conexao);
        conexao.Rollback();
        if (!usa)
            return;
    } catch (const ERUVeException& e) {
        conexao.Rollback();
        qWarning().noquote() << QStringLiteral("Aplicativo de pedidos: parâmetros não lidos:") << e.Message();
        return;
    }
    // User and address are read apart from the password because a select that names a forbidden
    // column fails as a whole, which would lose these two as well.
    ler(QStringLiteral(R"("USUARIO_API_NOSKEL", "URL_API_NOSKEL")"), [&](TDBQuery& q) {
        usuario = q.FieldByName(QStringLiteral("USUARIO_API_NOSKEL")).AsString().trimmed();
        url = q.FieldByName(QStringLiteral("URL_API_NOSKEL")).AsString().trimmed();
    });
    // The password is for the groups allowed to read it: another login goes without it, the app refuses and
    // the operator is told so.
    ler(QStringLiteral(R"("SENHA_API_NOSKEL")"), [&](TDBQuery& q) {
        // The binding must name the same table and column the value is read from.
        senha = UnprotectSetting(
            q.FieldByName(QStringLiteral("SENHA_API_NOSKEL")).AsString(),
            TProtectBinding::Column(QStringLiteral("PARAM_NF"), QStringLiteral("SENHA_API_NOSKEL")));
    });
    auto autenticacao = std::make_unique<TAuthentication>(&principal);
    if (!pastaConfiguracao.isEmpty())
        autenticacao->Connection()->LerConfiguracao(
            QDir(pastaConfiguracao).filePath(QStringLiteral("Config_API.Ini")));
    autenticacao->UseURL = true;
    // An empty address stays empty instead of becoming a lone slash; one ending in "api" becomes
    // "api/".
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    autenticacao->SetURLServer(url);
    autenticacao->BodyString = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("usuario"), usuario}, {QStringLiteral("senha"), senha}})
            .toJson(QJsonDocument::Compact));
    // Set before Authentication() so that a refusal during that call already reaches the operator.
    autenticacao->OnErrorAuthentication = [](const QString& mensagem) {
        MessageDlg(QStringLiteral("Aplicativo de pedidos: ") + mensagem +
                       QStringLiteral("\nConfira usuário, senha e URL da API nos parâmetros da nota fiscal."),
                   mtWarning, {mbOK});
    };
    autenticacao->Authentication();
    // Stored whatever the outcome of the login, so a non-null Autenticar_API does not mean that
    // the app accepted it.
    principal.Autenticar_API = std::move(autenticacao);
}

bool PublicarMesa(TDataSet& mesa, bool exclusao, TAuthentication* autenticacao, bool usaApi) {
    // A missing field, a NULL and a blank id all count as not published.
    const TField* link = mesa.FindField(QStringLiteral("ID_MESA_NOSKEL_APP"));
    const bool publicada = link && !link->IsNull() && !link->AsString().trimmed().isEmpty();
    if (exclusao && !publicada)
        return true;
    // With id "15" a save becomes tpPut and a deletion tpDelete; with a blank id a save becomes
    // tpPost, and a deletion has already returned above.
    const TEnumMethod metodo =
        exclusao ? TEnumMethod::tpDelete : (publicada ? TEnumMethod::tpPut : TEnumMethod::tpPost);
    return TConfigureRequest::Atualizar_API(metodo, mesa, QStringLiteral("mesa"), autenticacao, {}, usaApi);
}

void InstalarAvisoAppPedidos() {
    talvex::sales::Mesas::AvisarApp = [](TDataSet& mesa, bool exclusao) {
        TDBConnection* conexao = mesa.Connection();
        const bool usa = conexao && UsaApiNoskel(*conexao);
        // The main window is looked up on each call, and a null login is passed on when there is
        // no window.
        return PublicarMesa(mesa, exclusao, frmprincipal ? frmprincipal->Autenticar_API.get() : nullptr, usa);
    };
    talvex::registers::SubCadastrosProduto::AvisarExclusaoApp = [](const QString& recurso, TDataSet& linha) {
        // Asked on the row's own connection, as the tables' notice above.
        TDBConnection* conexao = linha.Connection();
        // Without a connection the switch cannot be asked, so the deletion is reported as accepted
        // and nothing is sent.
        if (!conexao)
            return true;
        const bool usa = UsaApiNoskel(*conexao);
        return TConfigureRequest::Atualizar_API(TEnumMethod::tpDelete, linha, recurso,
                                                frmprincipal ? frmprincipal->Autenticar_API.get() : nullptr,
                                                {}, usa);
    };
}

} // namespace talvex::app
