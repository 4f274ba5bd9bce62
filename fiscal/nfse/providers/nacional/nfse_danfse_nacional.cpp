#include "fiscal/nfse/providers/nacional/nfse_danfse_nacional.h"

#include "components/ruve_json.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/providers/nacional/nfse_nacional_util.h"
#include "platform/base/eruve_exception.h"

namespace talvex::nfse::nacional {

namespace {

void erroDanfse(TNFSeObterDANFSEResponse& R, const QString& codigo, const QString& texto) {
    TNFSeEventoCollectionItem* e = R.Erros().New();
    e->Codigo = codigo;
    e->Descricao = texto;
    R.Sucesso = false;
}

const QString kSemDanfseNacional =
    QStringLiteral("Não foi retornado nenhum DANFSE, chave/ambiente pode estar errado.");

} // namespace

void LerMensagensJsonDanfse(const TRUVeJSONObject& j, TNFSeWebserviceResponse& R) {
    const auto lerItem = [](const TRUVeJSONObject* o, TNFSeEventoCollection& destino) {
        if (!o)
            return;
        const QString codigo = o->AsString("Codigo").trimmed();
        const QString codigoMin = o->AsString("codigo").trimmed();
        if (codigo.isEmpty() && codigoMin.isEmpty())
            return;
        const bool maiusc = !codigo.isEmpty();
        TNFSeEventoCollectionItem* e = destino.New();
        e->Codigo = maiusc ? codigo : codigoMin;
        e->Descricao = o->AsString(maiusc ? "Descricao" : "descricao");
        e->Correcao = o->AsString(maiusc ? "Complemento" : "complemento");
    };
    const auto lerMembro = [&](const char* nome, TNFSeEventoCollection& destino) {
        const TRUVeJSONValue* v = j.Find(QLatin1String(nome));
        if (!v)
            return;
        if (const TRUVeJSONArray* a = v->array()) {
            for (int i = 0; i < a->Count(); ++i)
                lerItem(a->Value(i).object(), destino);
        } else
            lerItem(v->object(), destino);
    };
    for (const char* n : {"Erros", "erros", "erro"})
        lerMembro(n, R.Erros());
    for (const char* n : {"Alertas", "alertas"})
        lerMembro(n, R.Alertas());
}

QString CaminhoDanfse(TNFSeObterDANFSEResponse& R) {
    R.ChaveNFSe = R.ChaveNFSe.trimmed();
    return conferirChaveNacional(R, R.ChaveNFSe) ? QStringLiteral("/danfse/") + R.ChaveNFSe : QString();
}

void LerRespostaDanfse(TRUVeNFSeXProvider& P, TNFSeObterDANFSEResponse& R, const QByteArray& ABytes) {
    const QByteArray corpo = ABytes.isEmpty() ? R.ArquivoRetorno.toUtf8() : ABytes;
    if (corpo.trimmed().isEmpty())
        return erroDanfse(R, QStringLiteral("X201"), QStringLiteral("WebService retornou um XML vazio."));
    if (corpo.contains("\"title\":\"Not Found\",\"status\":404"))
        return erroDanfse(R, QStringLiteral("X214"), kSemDanfseNacional);
    if (corpo.startsWith("%PDF-")) {
        if (!corpo.right(1024).contains("%%EOF"))
            return erroDanfse(
                R, QStringLiteral("X999"),
                QStringLiteral("O DANFSE recebido está incompleto (o PDF não termina): nada foi gravado. "
                               "Peça o DANFSE outra vez."));
        try {
            P.GravarArquivoPdfNFSe(R.ChaveNFSe, corpo);
            R.Sucesso = true;
        } catch (const std::exception& e) {
            const auto* r = dynamic_cast<const ERUVeException*>(&e);
            erroDanfse(R, QStringLiteral("X999"),
                       QStringLiteral("Erro de Conexão: ") +
                           (r ? r->Message() : QString::fromUtf8(e.what())));
        }
        return;
    }
    std::unique_ptr<TRUVeJSONObject> j;
    try {
        j = TRUVeJSONObject::Parse(QString::fromUtf8(corpo).trimmed());
        LerMensagensJsonDanfse(*j, R);
    } catch (const std::exception&) {
        return erroDanfse(
            R, QStringLiteral("X999"),
            QStringLiteral("Erro de Conexão: a resposta do DANFSE não é um PDF nem uma mensagem JSON "
                           "legível (está incompleta ou é uma página HTML)."));
    }
    // No PDF and no error: nothing to keep.
    if (R.Erros().Count() == 0)
        erroDanfse(R, QStringLiteral("X214"), kSemDanfseNacional);
    R.Sucesso = false;
}

} // namespace talvex::nfse::nacional
