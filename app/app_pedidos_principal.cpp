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
#include <QJsonDocument>
#include <QJsonObject>

namespace talvex::app {

void LigarAppPedidos(Tfrmprincipal& principal, TDBConnection& conexao) {
    QString usuario, senha, url;
    try {
        if (!UsaApiNoskel(conexao)) {
            conexao.Rollback();
            return;
        }
        TDBQuery q(&conexao);
        q.SQL.SetText(QStringLiteral(R"(select "USUARIO_API_NOSKEL", "SENHA_API_NOSKEL", "URL_API_NOSKEL" )"
                                     R"(from "PARAM_NF" where "USA_API_NOSKEL" limit 1)"));
        q.Open();
        if (!q.IsEmpty()) {
            usuario = q.FieldByName(QStringLiteral("USUARIO_API_NOSKEL")).AsString().trimmed();
            senha = UnprotectSetting(
                q.FieldByName(QStringLiteral("SENHA_API_NOSKEL")).AsString(),
                TProtectBinding::Column(QStringLiteral("PARAM_NF"), QStringLiteral("SENHA_API_NOSKEL")));
            url = q.FieldByName(QStringLiteral("URL_API_NOSKEL")).AsString().trimmed();
        }
        q.Close();
        conexao.Rollback();
    } catch (const ERUVeException& e) {
        conexao.Rollback();
        // A login whose group may not read the app's password logs in without it: the app refuses and
        // the catalogue changes say so when they happen.
        qWarning().noquote() << QStringLiteral("Aplicativo de pedidos: parâmetros não lidos:") << e.Message();
    }
    auto autenticacao = std::make_unique<TAuthentication>(&principal);
    autenticacao->UseURL = true;
    if (!url.isEmpty() && !url.endsWith(QLatin1Char('/')))
        url += QLatin1Char('/');
    autenticacao->SetURLServer(url);
    autenticacao->BodyString = QString::fromUtf8(
        QJsonDocument(QJsonObject{{QStringLiteral("usuario"), usuario}, {QStringLiteral("senha"), senha}})
            .toJson(QJsonDocument::Compact));
    autenticacao->OnErrorAuthentication = [](const QString& mensagem) {
        MessageDlg(QStringLiteral("Aplicativo de pedidos: ") + mensagem +
                       QStringLiteral("\nConfira usuário, senha e URL da API nos parâmetros da nota fiscal."),
                   mtWarning, {mbOK});
    };
    autenticacao->Authentication();
    principal.Autenticar_API = std::move(autenticacao);
}

bool PublicarMesa(TDataSet& mesa, bool exclusao, TAuthentication* autenticacao, bool usaApi) {
    const TField* link = mesa.FindField(QStringLiteral("ID_MESA_NOSKEL_APP"));
    const bool publicada = link && !link->IsNull() && !link->AsString().trimmed().isEmpty();
    if (exclusao && !publicada)
        return true;
    const TEnumMethod metodo =
        exclusao ? TEnumMethod::tpDelete : (publicada ? TEnumMethod::tpPut : TEnumMethod::tpPost);
    return TConfigureRequest::Atualizar_API(metodo, mesa, QStringLiteral("mesa"), autenticacao, {}, usaApi);
}

void InstalarAvisoAppPedidos() {
    talvex::sales::Mesas::AvisarApp = [](TDataSet& mesa, bool exclusao) {
        TDBConnection* conexao = mesa.Connection();
        const bool usa = conexao && UsaApiNoskel(*conexao);
        return PublicarMesa(mesa, exclusao, frmprincipal ? frmprincipal->Autenticar_API.get() : nullptr, usa);
    };
    talvex::registers::SubCadastrosProduto::AvisarExclusaoApp = [](const QString& recurso, TDataSet& linha) {
        if (!dm || !dm->ZConnectionDB)
            return true;
        const bool usa = UsaApiNoskel(*dm->ZConnectionDB);
        return TConfigureRequest::Atualizar_API(TEnumMethod::tpDelete, linha, recurso,
                                                frmprincipal ? frmprincipal->Autenticar_API.get() : nullptr,
                                                {}, usa);
    };
}

} // namespace talvex::app
