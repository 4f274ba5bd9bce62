#pragma once

// The messages of the municipal services that take the national layout over their own SOAP: each message a
// code, a text and a correction; a code holding "L000" marks an alert.

#include <QString>
#include <QStringList>

class TRUVeXmlNode;

namespace talvex::nfse {

class TNFSeWebserviceResponse;

// A text or a correction, and a code holding "L000".
bool MensagemEhAlerta(const QString& ACodigo, const QString& AMensagem, const QString& ACorrecao);
// Anything else that has a code or a text: a code alone is an error too, never dropped.
bool MensagemEhErro(const QString& ACodigo, const QString& AMensagem, const QString& ACorrecao);

// The element names of one system's messages.
struct TNomesMensagem {
    QString codigo = QStringLiteral("codigo");
    QString mensagem = QStringLiteral("mensagem");
    QString correcao = QStringLiteral("correcao");
};

// Under ARaiz: the list ALista (each AItem child, or the list itself when it has none) into errors and
// alerts, then "ListaMensagemAlertaRetorno" (each AItem child, or itself, with a text) into alerts. Returns
// whether the list ALista was there.
bool LerMensagensMunicipais(const TRUVeXmlNode* ARaiz, TNFSeWebserviceResponse& Response,
                            const QString& ALista, const QString& AItem, const TNomesMensagem& ANomes = {});

} // namespace talvex::nfse
