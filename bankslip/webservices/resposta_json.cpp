#include "bankslip/webservices/resposta_json.h"

#include <QStringList>

namespace talvex::bankslip::ws {

std::unique_ptr<TRUVeJSONObject> LerObjetoJSON(const QString& resposta, QString& erro) {
    erro.clear();
    const QString t = resposta.trimmed();
    if (t.isEmpty()) {
        erro = QStringLiteral("Resposta vazia do banco");
        return nullptr;
    }
    if (!t.startsWith(QLatin1Char('{'))) {
        erro = t.startsWith(QLatin1Char('<'))
                   ? QStringLiteral("Resposta do banco não é JSON (página HTML ou XML)")
                   : QStringLiteral("Resposta do banco não é um objeto JSON");
        return nullptr;
    }
    try {
        return TRUVeJSONObject::Parse(t);
    } catch (const std::exception& e) {
        erro = QStringLiteral("Resposta do banco incompleta ou inválida: ") + QString::fromUtf8(e.what());
        return nullptr;
    }
}

const TRUVeJSONValue* ValorJSON(const TRUVeJSONObject* o, const QString& caminho) {
    const QStringList partes = caminho.split(QLatin1Char('.'));
    const TRUVeJSONValue* v = nullptr;
    for (const QString& p : partes) {
        if (!o)
            return nullptr;
        v = o->Find(p);
        if (!v)
            return nullptr;
        o = v->kind() == TRUVeJSONValue::Kind::Object ? v->object() : nullptr;
    }
    return v;
}

namespace {
bool escalar(const TRUVeJSONValue* v) {
    return v && v->kind() != TRUVeJSONValue::Kind::Object && v->kind() != TRUVeJSONValue::Kind::Array;
}
} // namespace

QString TextoJSON(const TRUVeJSONObject* o, const QString& caminho) {
    const TRUVeJSONValue* v = ValorJSON(o, caminho);
    return escalar(v) ? v->asString() : QString();
}

int InteiroJSON(const TRUVeJSONObject* o, const QString& caminho) {
    const TRUVeJSONValue* v = ValorJSON(o, caminho);
    return escalar(v) ? v->asInteger() : 0;
}

bool LogicoJSON(const TRUVeJSONObject* o, const QString& caminho) {
    const TRUVeJSONValue* v = ValorJSON(o, caminho);
    return escalar(v) ? v->asBoolean() : false;
}

QString JSONDe(const TRUVeJSONObject* o, const QString& caminho) {
    const TRUVeJSONValue* v = ValorJSON(o, caminho);
    return v ? v->toJSON() : QString();
}

} // namespace talvex::bankslip::ws
