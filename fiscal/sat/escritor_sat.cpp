/*
 * Writes the fields of the SAT documents through the shared generator, after deciding whether each
 * one belongs to the current form and layout version. The typed overloads of campo meet in the
 * QVariant one, which holds that decision and the rule for optional zeros; the CNPJ writers make
 * the same check themselves. Two free functions deal with text: one escapes attribute values, the
 * other explains why a text would not survive a round trip.
 */
#include "fiscal/sat/escritor_sat.h"

#include "platform/base/currency.h"
#include "platform/xml/xml_util.h"

namespace talvex::sat {

QString ocorrenciasDemais(int maximo) {
    return QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
           QString::number(maximo);
}

// The ampersand must be replaced first: done later, it would also catch the ampersands that the
// other replacements bring in and escape them twice.
QString valorDeAtributo(const QString& texto) {
    QString t = texto;
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    t.replace(QLatin1Char('\t'), QLatin1String("&#9;"));
    t.replace(QLatin1Char('\n'), QLatin1String("&#10;"));
    t.replace(QLatin1Char('\r'), QLatin1String("&#13;"));
    return t;
}

// Returns the first reason found, as a phrase for a message. The ends are checked before the
// characters.
QString textoQueNaoVolta(const QString& texto) {
    if (texto != texto.trimmed())
        return QStringLiteral("começa ou termina com espaço, tabulação ou quebra de linha");
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t ch = texto.at(i).unicode();
        // Tab, line feed and carriage return are the control characters XML 1.0 allows; U+FFFE and
        // U+FFFF are not characters in it.
        if ((ch < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r') || ch == 0xFFFE || ch == 0xFFFF)
            return QStringLiteral("tem o caractere de controle U+%1").arg(int(ch), 4, 16, QLatin1Char('0'));
        if (QChar::isSurrogate(ch)) {
            // A high surrogate needs a low one right after it; a low one met here has no partner,
            // since the step below skips those of complete pairs.
            if (!QChar::isHighSurrogate(ch) || i + 1 >= texto.size() || !texto.at(i + 1).isLowSurrogate())
                return QStringLiteral("tem um caractere Unicode partido");
            ++i;
        }
    }
    return QString();
}

bool EscritorSat::escreve(const CampoSat& c) const {
    if (c.forma == Forma::F && FApenasTagsAplicacao)
        return false;
    return FVersao >= c.desde;
}

// With ocorrencias at 1 or more, a zero is still handed to the generator.
void EscritorSat::campo(const CampoSat& c, const QVariant& valor, int ocorrencias) {
    if (!escreve(c))
        return;
    // An optional integer at zero is left out; the generator would write it padded to its size.
    if (ocorrencias == 0 && (c.tipo == TRUVeTipoCampo::tcInt || c.tipo == TRUVeTipoCampo::tcInt64) &&
        valor.toLongLong() == 0)
        return;
    FGerador.wCampo(c, ocorrencias, valor);
}

void EscritorSat::campo(const CampoSat& c, const Currency& valor, int ocorrencias) {
    campo(c, QVariant(valor.toDouble()), ocorrencias);
}

void EscritorSat::campo(const CampoSat& c, const Currency& valor) {
    campo(c, QVariant(valor.toDouble()), c.ocorrenciasMin);
}

// The CNPJ row alone decides whether the group is written; the form and layout of the CPF row are
// not consulted.
void EscritorSat::cnpjCpf(const CampoSat& cnpj, const CampoSat& cpf, const QString& valor, bool obrigatorio) {
    if (!escreve(cnpj))
        return;
    FGerador.wCampoCNPJCPF(cnpj.idTexto(), cpf.idTexto(), valor, obrigatorio, true);
}

void EscritorSat::cnpj(const CampoSat& c, const QString& valor) {
    if (!escreve(c))
        return;
    // The element is always c.max digits long: a longer number keeps its first digits, a shorter
    // one is filled on the left.
    const QString digitos = talvex::dfe::onlyDigits(valor.trimmed());
    const QString v = digitos.size() > c.max ? digitos.left(c.max) : talvex::dfe::padLeft(digitos, c.max);
    FGerador.wCampo(TRUVeTipoCampo::tcStr, c.idTexto(), c.tagTexto(), 0, c.max, 1, v);
    // The length is tested on the digits as given, because filling hides a short number: for a
    // size of 14, 12 digits raise the alert even if the filled number passes the check. The field
    // has been written by then.
    if ((!digitos.isEmpty() && digitos.size() != c.max) || !talvex::dfe::validarCNPJ(v))
        alerta(c, QStringLiteral("Conteúdo inválido"));
}

void EscritorSat::alerta(const CampoSat& c, const QString& mensagem) {
    FGerador.wAlerta(c.idTexto(), c.tagTexto(), c.descricaoTexto(), mensagem);
}

void EscritorSat::alerta(const QString& id, const QString& tag, const QString& descricao,
                         const QString& mensagem) {
    FGerador.wAlerta(id, tag, descricao, mensagem);
}

} // namespace talvex::sat
