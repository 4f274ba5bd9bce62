#pragma once

// Field rules shared by the document-based and the text-based writers and readers.

#include "platform/xml/tipo_campo.h"

#include <QDateTime>
#include <QVariant>

namespace talvex::dfe {

// A field of a layout described as data: the writers and readers of a group take tag, type and sizes from
// here.
struct Campo {
    const char* id;
    const char* tag;
    TRUVeTipoCampo tipo;
    int min;
    int max;
    int ocorrenciasMin; // 0 optional, 1 required
    int ocorrenciasMax; // 1, or the number of times the element may repeat
    const char* descricao;

    // Older layouts and options change type, size or presence of a field; the description stays the current
    // one.
    constexpr Campo comTipo(TRUVeTipoCampo t, int maximo) const {
        Campo c = *this;
        c.tipo = t;
        c.max = maximo;
        return c;
    }
    constexpr Campo comTamanho(int minimo, int maximo) const {
        Campo c = *this;
        c.min = minimo;
        c.max = maximo;
        return c;
    }
    constexpr Campo comId(const char* outro) const {
        Campo c = *this;
        c.id = outro;
        return c;
    }
    // The tag an older layout gave the same field.
    constexpr Campo comTag(const char* outra) const {
        Campo c = *this;
        c.tag = outra;
        return c;
    }
    // A row shared by several groups (a family's key) read under the group's own description.
    constexpr Campo comDescricao(const char* outra) const {
        Campo c = *this;
        c.descricao = outra;
        return c;
    }
    constexpr Campo obrigatorio(bool sim = true) const {
        Campo c = *this;
        c.ocorrenciasMin = sim ? 1 : 0;
        return c;
    }
    QString idTexto() const { return QString::fromUtf8(id); }
    QString tagTexto() const { return QString::fromUtf8(tag); }
    QString descricaoTexto() const { return QString::fromUtf8(descricao); }
};

struct Formatado {
    QString conteudo;
    bool vazio = false;
    bool invalido = false; // tcEsp with something other than digits
    int min = 0;
    int max = 0;
};

// Content text of a field and whether it counts as empty; min and max come back raised by one for decimals
// written with their separator.
Formatado formatar(TRUVeTipoCampo tipo, const QVariant& valor, int min, int max, int ocorrencias,
                   QChar decimalChar, bool suprimirDecimais);
QString valorComoTexto(const QVariant& valor);
// The alert a field earns by its size and presence rules; empty when none. Only the text-based writer lets a
// one-character content earn "Tamanho menor".
QString alertaTamanho(const Formatado& f, const QVariant& valor, int ocorrencias, bool menorSoComUmCaractere);

// Decimal kinds read back: tcDe1..tcDe10 give their number of decimals, other kinds -1.
int casasDecimais(TRUVeTipoCampo tipo);
// "." and "," both separate decimals; of several separators only the last counts. With floatIsIntString the
// digits carry implied decimals. Not a number: 0.
double lerDecimal(const QString& texto, int casas, bool floatIsIntString);
// Lenient date and time reading of ISO 8601 and the usual fiscal forms; a null value for an empty text or the
// year 0000. ordem: 'Y' year/month/day, 'D' day/month/year, 'M' month/day/year.
QDateTime lerDataHora(const QString& texto, char ordem);
// Number of characters [from, from + len) (1-based) as an integer; raises EConvertError when it is not one.
int numeroEm(const QString& texto, int from, int len);

} // namespace talvex::dfe
