/*
 * Sends one change of a local record to the ordering app's API and tells the caller whether the
 * local change may go on. Atualizar_API first settles whether there is anything to send and with
 * which method, then Vinculo gives the link column, Corpo builds the JSON and the authentication's
 * connection sends it. A created object's id is written back into the dataset. Refusals and
 * request errors end in Cancelar, which shows the reason and drops the pending edit.
 */
#include "comm/configure_request.h"

#include "comm/comm_exceptions.h"
#include "platform/base/dialogs.h"
#include "platform/db/connection.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

#include <QJsonObject>
#include <QUrl>

namespace {

using talvex::comm::EComunicacao;

// Maps a resource name to the column holding its id in the app. The same name also forms the
// request path and the "id_" key of the answer, so a new resource needs an entry here and a branch
// in Corpo.
QString Vinculo(const QString& recurso) {
    static const QMap<QString, QString> colunas{
        {QStringLiteral("grupo"), QStringLiteral("ID_GRUPO_NOSKEL_APP")},
        {QStringLiteral("produto"), QStringLiteral("ID_PRODUTO_NOSKEL_APP")},
        {QStringLiteral("mesa"), QStringLiteral("ID_MESA_NOSKEL_APP")},
        {QStringLiteral("precificacao"), QStringLiteral("ID_PRECIFICACAO_NOSKEL_APP")},
        {QStringLiteral("produto_precificacao"), QStringLiteral("ID_PRODUTO_PRECIFICACAO_NOSKEL_APP")}};
    const QString c = colunas.value(recurso);
    if (c.isEmpty())
        throw EComunicacao(QStringLiteral("Recurso desconhecido do aplicativo: \"%1\".").arg(recurso));
    return c;
}

// A missing column and a null value both give an empty text, so callers can test for "no link"
// with isEmpty alone.
QString Texto(const TDataSet& ds, const QString& coluna) {
    const TField* f = ds.FindField(coluna);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A value of the caller's dictionary that must be a whole number.
qint64 Inteiro(const QMap<QString, QString>& p, const QString& chave) {
    // A missing key reads as an empty text, which the conversion refuses, so absent and malformed
    // values both raise an error instead of being sent as 0.
    bool ok = false;
    const qint64 v = p.value(chave).trimmed().toLongLong(&ok);
    if (!ok)
        throw EComunicacao(QStringLiteral("\"%1\" não é um número: \"%2\".").arg(chave, p.value(chave)));
    return v;
}

// Builds the request body for the method and resource. Delete and get have none, and a put also
// carries the record's own id. Field values come from the dataset, while ids of related objects
// come from the caller's dictionary.
QJsonObject Corpo(TEnumMethod m, const TDataSet& ds, const QString& recurso,
                  const QMap<QString, QString>& p) {
    QJsonObject o;
    if (m == TEnumMethod::tpDelete || m == TEnumMethod::tpGet)
        return o;
    const QString id = Texto(ds, Vinculo(recurso));
    if (recurso == QStringLiteral("produto_precificacao")) {
        if (m == TEnumMethod::tpPut || m == TEnumMethod::tpPatch)
            o.insert(QStringLiteral("id_produto_precificacao"), id);
        // A patch changes only the price, so it carries the id and "valor". A post carries the two
        // related ids and "valor", and a put carries all four.
        if (m != TEnumMethod::tpPatch) {
            o.insert(QStringLiteral("id_precificacao"), Inteiro(p, QStringLiteral("idPrecificacao")));
            o.insert(QStringLiteral("id_produto"), Inteiro(p, QStringLiteral("idProduto")));
        }
        o.insert(QStringLiteral("valor"), ds.FieldByName(QStringLiteral("valor")).AsFloat());
        return o;
    }
    // Patch is built only for product prices; for the other resources the body stays empty.
    if (m == TEnumMethod::tpPatch)
        return o;
    const bool put = m == TEnumMethod::tpPut;
    if (recurso == QStringLiteral("grupo")) {
        if (put)
            o.insert(QStringLiteral("id_grupo"), id);
        o.insert(QStringLiteral("descricao"), Texto(ds, QStringLiteral("DESCRICAO")));
    } else if (recurso == QStringLiteral("mesa")) {
        if (put)
            o.insert(QStringLiteral("id_mesa"), id);
        o.insert(QStringLiteral("descricao"), Texto(ds, QStringLiteral("DESCRICAO")));
        o.insert(QStringLiteral("mesa_uuid"), Texto(ds, QStringLiteral("CADAP_UUID")));
    } else if (recurso == QStringLiteral("precificacao")) {
        if (put)
            o.insert(QStringLiteral("id_precificacao"), id);
        o.insert(QStringLiteral("tipo"), Texto(ds, QStringLiteral("tipo")));
        o.insert(QStringLiteral("grupo"), Texto(ds, QStringLiteral("grupo")));
        o.insert(QStringLiteral("qtde_max_selecao"),
                 ds.FieldByName(QStringLiteral("qtde_max_selecao")).AsInteger());
    } else if (recurso == QStringLiteral("produto")) {
        if (put)
            o.insert(QStringLiteral("id_produto"), id);
        o.insert(QStringLiteral("descricao"), Texto(ds, QStringLiteral("DESCRICAO")));
        o.insert(QStringLiteral("complemento"), Texto(ds, QStringLiteral("COMPLEMENTO")));
        o.insert(QStringLiteral("valor_inicial"), ds.FieldByName(QStringLiteral("VALORF")).AsFloat());
        o.insert(QStringLiteral("valor_promocao"),
                 ds.FieldByName(QStringLiteral("VALOR_PROMOCAO")).AsFloat());
        o.insert(QStringLiteral("promocao_do_dia"),
                 ds.FieldByName(QStringLiteral("PROMOCAO_DO_DIA")).AsBoolean());
        o.insert(QStringLiteral("id_grupo"), Inteiro(p, QStringLiteral("idGrupoNoskelApp")));
        o.insert(QStringLiteral("imagem"), p.value(QStringLiteral("imagem")));
        o.insert(QStringLiteral("exibir_app"),
                 ds.FieldByName(QStringLiteral("EXIBIR_NOSKEL_APP")).AsBoolean());
    }
    return o;
}

// Accepts the flag as a JSON boolean or as the text "true" in any case. A missing key yields false
// and an empty text, so it counts as a refusal.
bool Sucesso(const QJsonObject& r) {
    const QJsonValue v = r.value(QStringLiteral("sucesso"));
    return v.toBool() || v.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

void Cancelar(TDataSet& ds, const QString& mensagem) {
    MessageDlg(mensagem, mtError, {mbOK});
    // Only a pending edit or insert is cancelled. In other states, such as a delete asked for
    // while browsing, there is nothing to undo.
    if (ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert)
        ds.Cancel();
}

} // namespace

bool TConfigureRequest::Atualizar_API(TEnumMethod aMethod, TDataSet& aDataSet, const QString& aResourceName,
                                      TAuthentication* aAuthentication, const QMap<QString, QString>& aParams,
                                      bool usaApi) {
    if (!usaApi)
        return true;
    // Tested before the product cases below, so with the API in use a token is required even for a
    // product that would not be sent.
    if (!aAuthentication || aAuthentication->Token().isEmpty()) {
        Cancelar(aDataSet, QStringLiteral("Erro na autenticação com a API. Cadastro cancelado."));
        return false;
    }
    TEnumMethod m = aMethod;
    if (aResourceName == QStringLiteral("produto")) {
        const QString link = Texto(aDataSet, QStringLiteral("ID_PRODUTO_NOSKEL_APP"));
        // A link of "0" counts as no link, just like null or empty.
        const bool vazio = link.isEmpty() || link == QStringLiteral("0");
        // A new product not meant for the app is saved locally without a request, and true lets
        // the caller go on.
        if (m == TEnumMethod::tpPost && vazio &&
            !aDataSet.FieldByName(QStringLiteral("EXIBIR_NOSKEL_APP")).AsBoolean())
            return true;
        // A product that was never published has nothing to remove in the app.
        if (m == TEnumMethod::tpDelete && vazio)
            return true;
        // A product edited locally and now marked for the app has no id there to update, so the
        // put becomes a post. From here on m, not aMethod, decides body, path and handling of the
        // answer.
        if (m == TEnumMethod::tpPut && vazio &&
            aParams.value(QStringLiteral("exibirNoskelApp")) == QStringLiteral("true"))
            m = TEnumMethod::tpPost;
    }
    try {
        const QString coluna = Vinculo(aResourceName);
        const QJsonObject corpo = Corpo(m, aDataSet, aResourceName, aParams);
        // Methods acting on an existing object carry its id in the path: a put of "mesa" with link
        // 42 goes to "mesa/42", a post to "mesa". Percent-encoding keeps characters of the stored
        // text from altering the path.
        const bool comId =
            m == TEnumMethod::tpPut || m == TEnumMethod::tpDelete ||
            (m == TEnumMethod::tpPatch && aResourceName == QStringLiteral("produto_precificacao"));
        const QString sufixo =
            comId ? QStringLiteral("/") + QString::fromUtf8(QUrl::toPercentEncoding(Texto(aDataSet, coluna)))
                  : QString();
        const std::optional<QJsonObject> resposta =
            aAuthentication->Connection()->Execute(aResourceName + sufixo, m, &corpo, true);
        // A refusal or a creation without its id is no publication: the local change does not go on.
        if (!resposta)
            throw EComunicacao(QStringLiteral("O aplicativo não respondeu com JSON."));
        if (!Sucesso(*resposta)) {
            const QString motivo = resposta->value(QStringLiteral("mensagem")).toString();
            throw EComunicacao(motivo.isEmpty() ? QStringLiteral("O aplicativo recusou a alteração.")
                                                : motivo);
        }
        if (m == TEnumMethod::tpPost) {
            const QJsonValue id = resposta->value(QStringLiteral("content"))
                                      .toObject()
                                      .value(QStringLiteral("id_") + aResourceName);
            // The id may come as a number or as text: 57 and "57" both give 57. A fraction such as
            // 57.5 is cut to 57 and fails the comparison below; absent or non-numeric text gives 0
            // and is refused as well.
            const qint64 novo = id.isDouble() ? qint64(id.toDouble()) : id.toString().toLongLong();
            if ((id.isDouble() && id.toDouble() != double(novo)) || novo <= 0) {
                const QString motivo = resposta->value(QStringLiteral("mensagem")).toString();
                throw EComunicacao(QStringLiteral("O aplicativo não devolveu o código do registro criado.") +
                                   (motivo.isEmpty() ? QString() : QLatin1Char(' ') + motivo));
            }
            // Only sets the field; posting the dataset is left to the caller, so the link is
            // stored together with the rest of the record.
            aDataSet.FieldByName(coluna).SetAsInteger(novo);
        }
        // When the product row is being edited rather than removed, its link is cleared. A later
        // put with exibirNoskelApp "true" then finds it unlinked and creates it again.
        if (m == TEnumMethod::tpDelete && aResourceName == QStringLiteral("produto") &&
            aDataSet.State() == TDataSetState::dsEdit)
            aDataSet.FieldByName(QStringLiteral("ID_PRODUTO_NOSKEL_APP")).SetValue(QVariant());
    } catch (const ERUVeException& e) {
        // EComunicacao raised by the helpers arrives here too, so an unknown resource or a bad
        // number cancels the change just as a refusal by the app does.
        Cancelar(aDataSet,
                 QStringLiteral("Erro na requisição para a API. Cadastro cancelado. ") + e.Message());
        return false;
    }
    return true;
}

bool UsaApiNoskel(TDBConnection& conexao) {
    // bool_or is true if at least one row has the flag on. Over no rows or only null flags it
    // gives null, which coalesce turns into false.
    return conexao
        .ExecSQLScalar(QStringLiteral(R"(select coalesce(bool_or("USA_API_NOSKEL"), false) from "PARAM_NF")"))
        .toBool();
}
