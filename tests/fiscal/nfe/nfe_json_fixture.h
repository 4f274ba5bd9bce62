#pragma once

// Small helpers of the JSON form suites: a read into a document, the writer's text, the message a read
// raises, one member of the written tree, and a hand-written text made compact token by token.

#include "../dfe/fixtures.h"
#include "components/ruve_json.h"
#include "fiscal/nfe/nfe_json.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/base/eruve_exception.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

namespace nfe_json_teste {

// The text of a JSON frame around the members of infNFe.
inline QString documentoJson(const QString& membros) {
    return QStringLiteral("{\"NFe\":{\"infNFe\":{") + membros + QStringLiteral("}}}");
}

inline void lerJson(TNFe& n, const QString& json) {
    TNFeJSONReader(n).LerJSON(json);
}

inline QString gerarJson(const TNFe& n) {
    return TNFeJSONWriter(n).GerarJSON();
}

// The message a read raises; empty when it reads.
inline QString erroJson(TNFe& n, const QString& json) {
    try {
        lerJson(n, json);
    } catch (const ERUVeException& e) {
        return e.Message();
    }
    return QString();
}
inline QString erroJson(const QString& json) {
    TNFe n;
    return erroJson(n, json);
}

// The compact text of one member of the written infNFe ("total", "transp"), or of a path inside it
// ("total/ICMSTot", "det/0/imposto", an array element by its position); empty when it was not written.
inline QString membroJson(const TNFe& n, const QString& caminho) {
    const std::unique_ptr<TRUVeJSONObject> raiz = TRUVeJSONObject::Parse(gerarJson(n));
    const TRUVeJSONValue* v = raiz->Find(u"NFe");
    v = v->object()->Find(u"infNFe");
    for (const QString& p : caminho.split(QLatin1Char('/'))) {
        if (v->kind() == TRUVeJSONValue::Kind::Object)
            v = v->object()->Find(p);
        else if (v->kind() == TRUVeJSONValue::Kind::Array && p.toInt() < v->array()->Count())
            v = &v->array()->Value(p.toInt());
        else
            v = nullptr;
        if (!v)
            return QString();
    }
    return v->toJSON();
}

// A hand-written text without the blanks between its tokens; the tokens stay as written.
inline QString compacto(const QString& texto) {
    QString r;
    bool emTexto = false;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (emTexto) {
            r += c;
            if (c == QLatin1Char('\\') && i + 1 < texto.size())
                r += texto[++i];
            else if (c == QLatin1Char('"'))
                emTexto = false;
        } else if (c == QLatin1Char('"')) {
            emTexto = true;
            r += c;
        } else if (!c.isSpace()) {
            r += c;
        }
    }
    return r;
}

inline QString textoFixture(const char* nome) {
    QFile f(nfeFixture(QLatin1String(nome)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

} // namespace nfe_json_teste
