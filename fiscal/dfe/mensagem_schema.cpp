/*
 * Turns a schema validator's English message into one Portuguese sentence about a field. The
 * "Element '...'" prefix is split off first and gives the field's name; what remains is tried
 * against a table of patterns, and the first that matches builds the sentence from its captures.
 * Two of the builders also look up the expected elements in that remainder. A message that no
 * pattern knows is quoted as it came, without its namespaces.
 */
#include "fiscal/dfe/mensagem_schema.h"

#include <QRegularExpression>

namespace talvex::dfe {

namespace {

// "{http://www.portalfiscal.inf.br/nfe}xNome" -> "xNome"; a list "( {ns}a, {ns}b )" -> "a, b".
QString semNamespace(QString nomes) {
    // The class stops at the first closing brace, so in a list each namespace goes by itself and
    // the names between them stay.
    static const QRegularExpression ns(QStringLiteral(R"(\{[^}]*\})"));
    nomes.remove(ns);
    return nomes.trimmed();
}

QString esperados(const QString& texto) {
    // Takes both "Expected is ( {ns}a )" and "Expected is one of ( {ns}a, {ns}b )"; the second
    // gives "a, b". Without such a part the result is empty, and the callers choose a sentence
    // that names no element.
    static const QRegularExpression lista(QStringLiteral(R"(Expected is(?: one of)? \(\s*(.*?)\s*\))"));
    const auto m = lista.match(texto);
    return m.hasMatch() ? semNamespace(m.captured(1)) : QString();
}

} // namespace

QString MensagemSchemaEmPortugues(const QString& campoConhecido, const QString& textoValidador) {
    const QString texto = textoValidador.trimmed();
    // The dot must match line breaks as well, since a refused value quoted in the message may span
    // several lines.
    static const QRegularExpression elemento(
        QStringLiteral(R"(^Element '([^']*)'(?:, attribute '([^']*)')?:\s*(.*)$)"),
        QRegularExpression::DotMatchesEverythingOption);
    const auto e = elemento.match(texto);
    QString campo = campoConhecido;
    QString resto = texto;
    if (e.hasMatch()) {
        const QString nome = semNamespace(e.captured(1));
        // The caller's name is kept when it ends with the element's, as it may say more:
        // "emit/xNome" stays for element xNome, but gives way to "CEP" when the validator
        // complains about CEP.
        if (campo.isEmpty() || !campo.endsWith(nome))
            campo = nome;
        if (!e.captured(2).isEmpty())
            campo += QStringLiteral(" (atributo ") + e.captured(2) + QLatin1Char(')');
        // The patterns starting with ^ rely on the prefix being gone. A message without that
        // prefix is tried whole.
        resto = e.captured(3);
    }
    // With neither a known field nor an element in the message, the sentence speaks of the
    // document.
    const QString nomeCampo =
        campo.isEmpty() ? QStringLiteral("Documento") : QStringLiteral("Campo \"%1\"").arg(campo);

    // A builder gets the whole remainder beside the match, because the list of expected elements
    // stands after the part its pattern covers.
    struct Regra {
        const char* padrao;
        QString (*montar)(const QRegularExpressionMatch&, const QString& resto);
    };
    // Each pattern follows the validator's wording, so a change of that wording sends the message
    // to the generic sentence at the end. For xNome, a length of '61' against a maximum of '60'
    // becomes: Campo "xNome": tem 61 caracteres, acima do máximo de 60.
    static const Regra regras[] = {
        {R"(\[facet 'maxLength'\] The value '.*' has a length of '(\d+)'; this exceeds the allowed maximum length of '(\d+)')",
         [](const QRegularExpressionMatch& m, const QString&) {
             return QStringLiteral("tem %1 caracteres, acima do máximo de %2.")
                 .arg(m.captured(1), m.captured(2));
         }},
        {R"(\[facet 'minLength'\] The value '.*' has a length of '(\d+)'; this underruns the allowed minimum length of '(\d+)')",
         [](const QRegularExpressionMatch& m, const QString&) {
             // Length '0' with a minimum of '1' reads "está vazio; informe ao menos 1
             // caractere(s)", while '3' with a minimum of '8' gives both numbers.
             return m.captured(1) == QLatin1String("0")
                        ? QStringLiteral("está vazio; informe ao menos %1 caractere(s).").arg(m.captured(2))
                        : QStringLiteral("tem %1 caracteres, abaixo do mínimo de %2.")
                              .arg(m.captured(1), m.captured(2));
         }},
        {R"(\[facet 'length'\] The value '.*' has a length of '(\d+)'; this differs from the allowed length of '(\d+)')",
         [](const QRegularExpressionMatch& m, const QString&) {
             return QStringLiteral("tem %1 caracteres; deve ter exatamente %2.")
                 .arg(m.captured(1), m.captured(2));
         }},
        {R"(\[facet 'pattern'\] The value '(.*)' is not accepted by the pattern)",
         [](const QRegularExpressionMatch& m, const QString&) {
             // The capture is greedy, so an apostrophe inside the value does not cut it short.
             return QStringLiteral("o valor \"%1\" não está no formato exigido.").arg(m.captured(1));
         }},
        {R"(\[facet 'enumeration'\] The value '(.*)' is not an element of the set \{(.*)\})",
         [](const QRegularExpressionMatch& m, const QString&) {
             // The set arrives with each value quoted; {'1', '2'} is shown as (1, 2).
             return QStringLiteral("o valor \"%1\" não é um dos aceitos (%2).")
                 .arg(m.captured(1), QString(m.captured(2)).remove(QLatin1Char('\'')));
         }},
        {R"(^'(.*)' is not a valid value of the (?:atomic|local atomic|union) type)",
         [](const QRegularExpressionMatch& m, const QString&) {
             return QStringLiteral("o valor \"%1\" não é válido para este campo.").arg(m.captured(1));
         }},
        {R"(^This element is not expected\.)",
         [](const QRegularExpressionMatch&, const QString& r) {
             const QString esp = esperados(r);
             return esp.isEmpty()
                        ? QStringLiteral("não é esperado nesta posição.")
                        : QStringLiteral("não é esperado nesta posição; o esperado é: %1.").arg(esp);
         }},
        {R"(^Missing child element\(s\)\.)",
         [](const QRegularExpressionMatch&, const QString& r) {
             const QString esp = esperados(r);
             return esp.isEmpty() ? QStringLiteral("falta informar um campo obrigatório dentro dele.")
                                  : QStringLiteral("falta informar: %1.").arg(esp);
         }},
        {R"(^The attribute '([^']*)' is required but missing)",
         [](const QRegularExpressionMatch& m, const QString&) {
             // The missing attribute is named by this message itself, not by the prefix.
             return QStringLiteral("falta o atributo obrigatório \"%1\".").arg(m.captured(1));
         }},
        {R"(^No matching global declaration available for the validation root)",
         [](const QRegularExpressionMatch&, const QString&) {
             return QStringLiteral("não é o documento que este schema valida.");
         }},
    };
    for (const Regra& regra : regras) {
        const QRegularExpression re(QString::fromUtf8(regra.padrao),
                                    QRegularExpression::DotMatchesEverythingOption);
        const auto m = re.match(resto);
        if (m.hasMatch())
            return nomeCampo + QStringLiteral(": ") + regra.montar(m, resto);
    }
    // The validator's own wording is kept here, so the detail of an unforeseen refusal still
    // reaches the user.
    return nomeCampo + QStringLiteral(": recusado pelo schema (") + semNamespace(resto) + QLatin1Char(')');
}

} // namespace talvex::dfe
