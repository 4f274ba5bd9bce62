#pragma once

// The keys of a fiscal INI form described once, as data: the key, the older names the reader also takes,
// the name it is written under, its kind and read default, when it is written and read, the layout element
// it mirrors and the model member. A key that mirrors an element takes its name from the element's row in
// the family's field tables (campos_*.h), so the two cannot drift apart. The reader and the writer both walk
// these tables; which section, which list and which condition stay code in the group files.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/ini_forma.h"
#include "fiscal/dfe/ini_tabelas.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace talvex::dfe::ini {

using talvex::dfe::Campo;

enum class Tipo { Texto, Inteiro, Decimal, Data, Codigo };
// When the writer writes a key.
enum class Grava { Sempre, SeNaoVazio, Nunca };
// When the reader assigns it: always (the default when absent), only when one of its names holds a value
// (the member keeps what it held otherwise), or never.
enum class Le { Sempre, SeInformada, Nunca };

template <class T> struct Chave {
    QString nome;    // read first; written unless `escrito` says otherwise
    QString escrito; // empty: nome
    QStringList antigos;
    Tipo tipo = Tipo::Texto;
    const Campo* elemento = nullptr; // the element mirrored; nullptr: none
    QString padrao;
    bool padraoDoLeitor = false; // the reader supplies the default (its inputs, or what it read before)
    // Integers fall back to the older names when empty; the others take the first name present.
    bool vazioSegue = false;
    // An empty value reads as the default (decimals).
    bool vazioEhPadrao = false;
    // The older names are looked at before the key (the few keys whose older spelling wins).
    bool antigoVence = false;
    Grava grava = Grava::Sempre;
    // Written only when this holds for the object (besides `grava`); empty: always.
    std::function<bool(const T&)> seGrava;
    Le le = Le::Sempre;
    std::function<QString(const T&)> para;
    std::function<void(T&, const QString&, const Local&)> de;

    Chave() = default;
    // A key of a member the class has from its base (a family's group built on one of the frame's).
    template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
        Chave(const Chave<B>& c) // not explicit: a table lists them beside its own keys
        : nome(c.nome), escrito(c.escrito), antigos(c.antigos), tipo(c.tipo), elemento(c.elemento),
          padrao(c.padrao), padraoDoLeitor(c.padraoDoLeitor), vazioSegue(c.vazioSegue),
          vazioEhPadrao(c.vazioEhPadrao), antigoVence(c.antigoVence), grava(c.grava), le(c.le) {
        if (c.seGrava)
            seGrava = c.seGrava;
        if (c.para)
            para = c.para;
        if (c.de)
            de = c.de;
    }

    QString nomeEscrito() const { return escrito.isEmpty() ? nome : escrito; }

    Chave antigas(std::initializer_list<const char*> nomes) const {
        Chave c = *this;
        for (const char* n : nomes)
            c.antigos << QString::fromLatin1(n);
        return c;
    }
    Chave escritaComo(const char* n) const {
        Chave c = *this;
        c.escrito = QString::fromLatin1(n);
        return c;
    }
    // The key spelled as the form always had it ("Serie", "Fone"), the element's name in another case.
    Chave grafada(const char* n) const {
        Chave c = *this;
        c.nome = QString::fromLatin1(n);
        return c;
    }
    Chave comPadrao(const QString& p) const {
        Chave c = *this;
        c.padrao = p;
        return c;
    }
    Chave doLeitor() const {
        Chave c = *this;
        c.padraoDoLeitor = true;
        return c;
    }
    Chave quando(Grava g) const {
        Chave c = *this;
        c.grava = g;
        return c;
    }
    Chave lida(Le l) const {
        Chave c = *this;
        c.le = l;
        return c;
    }
    // An empty value reads as the default and does not fall back to the older names.
    Chave vazioComoPadrao() const {
        Chave c = *this;
        c.vazioEhPadrao = true;
        c.vazioSegue = false;
        return c;
    }
    Chave antigaVence() const {
        Chave c = *this;
        c.antigoVence = true;
        return c;
    }
    Chave gravadaSe(std::function<bool(const T&)> f) const {
        Chave c = *this;
        c.seGrava = std::move(f);
        return c;
    }
};

template <class T> using Chaves = std::vector<Chave<T>>;

namespace detalhe {
template <class T> Chave<T> base(const Campo* e, const char* nome, Tipo t, const char* padrao) {
    Chave<T> c;
    c.nome = QString::fromLatin1(e ? e->tag : nome);
    c.elemento = e;
    c.tipo = t;
    c.padrao = QString::fromLatin1(padrao);
    c.vazioSegue = t == Tipo::Inteiro;
    c.vazioEhPadrao = t == Tipo::Decimal;
    return c;
}
} // namespace detalhe

// Any member through its own pair of conversions.
template <class T>
Chave<T> chave(const Campo* e, const char* nome, Tipo t, const char* padrao,
               std::function<QString(const T&)> para,
               std::function<void(T&, const QString&, const Local&)> de) {
    Chave<T> c = detalhe::base<T>(e, nome, t, padrao);
    c.para = std::move(para);
    c.de = std::move(de);
    return c;
}

template <class T> Chave<T> texto(const Campo& e, QString T::*m, const char* padrao = "") {
    return chave<T>(
        &e, nullptr, Tipo::Texto, padrao, [m](const T& o) { return o.*m; },
        [m](T& o, const QString& s, const Local&) { o.*m = s; });
}
template <class T> Chave<T> texto(const char* nome, QString T::*m, const char* padrao = "") {
    return chave<T>(
        nullptr, nome, Tipo::Texto, padrao, [m](const T& o) { return o.*m; },
        [m](T& o, const QString& s, const Local&) { o.*m = s; });
}

template <class T> Chave<T> inteiro(const Campo& e, int T::*m, const char* padrao = "0") {
    return chave<T>(
        &e, nullptr, Tipo::Inteiro, padrao, [m](const T& o) { return inteiroParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = inteiroOuRecusar(s, l); });
}
template <class T> Chave<T> inteiro(const char* nome, int T::*m, const char* padrao = "0") {
    return chave<T>(
        nullptr, nome, Tipo::Inteiro, padrao, [m](const T& o) { return inteiroParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = inteiroOuRecusar(s, l); });
}
// Counts of up to fifteen digits.
template <class T> Chave<T> inteiro(const Campo& e, qint64 T::*m, const char* padrao = "0") {
    return chave<T>(
        &e, nullptr, Tipo::Inteiro, padrao, [m](const T& o) { return QString::number(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = inteiro64OuRecusar(s, l); });
}

// Decimals kept with every digit read.
template <class T> Chave<T> decimal(const Campo& e, double T::*m) {
    return chave<T>(
        &e, nullptr, Tipo::Decimal, "0", [m](const T& o) { return decimalParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = decimalOuRecusar(s, l); });
}
// Decimals of more digits than a double holds, kept as their digits.
template <class T> Chave<T> decimal(const Campo& e, DecimalExato T::*m) {
    return chave<T>(
        &e, nullptr, Tipo::Decimal, "0", [m](const T& o) { return decimalExatoParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = decimalExatoOuRecusar(s, l); });
}
// Amounts of four decimals, rounded from the digits read.
template <class T> Chave<T> decimal(const Campo& e, Currency T::*m) {
    return chave<T>(
        &e, nullptr, Tipo::Decimal, "0", [m](const T& o) { return moedaParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = moedaOuRecusar(s, l); });
}

template <class T> Chave<T> data(const Campo& e, QDate T::*m) {
    return chave<T>(
        &e, nullptr, Tipo::Data, "0", [m](const T& o) { return dataParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = dataHoraOuRecusar(s, l).date(); });
}
// Any member that is a QDateTime (a model's Instante among them).
template <class T, class D>
requires std::derived_from<D, QDateTime> Chave<T> dataHora(const Campo& e, D T::*m) {
    return chave<T>(
        &e, nullptr, Tipo::Data, "0", [m](const T& o) { return dataHoraParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = dataHoraOuRecusar(s, l); });
}
template <class T, class D>
requires std::derived_from<D, QDateTime> Chave<T> dataHoraFixa(const Campo& e, D T::*m) {
    return chave<T>(
        &e, nullptr, Tipo::Data, "0", [m](const T& o) { return dataHoraFixaParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = dataHoraOuRecusar(s, l); });
}
// A time of day, read only: a time alone, or the time of a date-time.
template <class T> Chave<T> hora(const Campo& e, QTime T::*m) {
    return chave<T>(
               &e, nullptr, Tipo::Data, "0", [](const T&) { return QString(); },
               [m](T& o, const QString& s, const Local& l) {
                   const QDateTime d = dataHoraOuRecusar(s, l);
                   o.*m = d.isValid() ? d.time() : QTime();
               })
        .quando(Grava::Nunca);
}

// A code through a converter with an ok flag: a text it does not list gives its first value.
template <class T, class E>
Chave<T> codigo(const Campo& e, E T::*m, QString (*para)(E), E (*de)(bool&, const QString&),
                const char* padrao = "") {
    return chave<T>(
        &e, nullptr, Tipo::Codigo, padrao, [m, para](const T& o) { return para(o.*m); },
        [m, de](T& o, const QString& s, const Local&) {
            bool ok = false;
            o.*m = de(ok, s);
        });
}
// A code through a table converter, which raises for a text it does not list.
template <class T, class E>
Chave<T> codigo(const Campo& e, E T::*m, QString (*para)(E), E (*de)(const QString&),
                const char* padrao = "") {
    return chave<T>(
        &e, nullptr, Tipo::Codigo, padrao, [m, para](const T& o) { return para(o.*m); },
        [m, de](T& o, const QString& s, const Local&) { o.*m = de(s); });
}

// A key of a group the table's object reaches through `grupo` (a callable giving an object's group), in
// the table of the object (the form's section carries several model groups flat).
template <class T, class S, class G> Chave<T> atraves(G grupo, const Chave<S>& c) {
    Chave<T> r;
    r.nome = c.nome;
    r.escrito = c.escrito;
    r.antigos = c.antigos;
    r.tipo = c.tipo;
    r.elemento = c.elemento;
    r.padrao = c.padrao;
    r.padraoDoLeitor = c.padraoDoLeitor;
    r.vazioSegue = c.vazioSegue;
    r.vazioEhPadrao = c.vazioEhPadrao;
    r.antigoVence = c.antigoVence;
    r.grava = c.grava;
    r.le = c.le;
    r.para = [grupo, f = c.para](const T& o) { return f(grupo(o)); };
    r.de = [grupo, f = c.de](T& o, const QString& s, const Local& l) { f(grupo(o), s, l); };
    if (c.seGrava)
        r.seGrava = [grupo, f = c.seGrava](const T& o) { return f(grupo(o)); };
    return r;
}

// A key of a group the table's object holds as a member.
template <class T, class S> Chave<T> em(S T::*grupo, const std::type_identity_t<Chave<S>>& c) {
    return atraves<T, S>(
        [grupo](auto& o) -> auto& { return o.*grupo; }, c);
}

// The text a key reads: its own value when present (for integers: when not empty), else that of the first
// older name, else the default; nothing when a key read only when informed is not.
template <class T>
std::optional<QString> textoLido(const IniTexto& ini, const QString& secao, const Chave<T>& c,
                                 const QString& padrao) {
    QStringList nomes;
    if (c.antigoVence)
        nomes << c.antigos << c.nome;
    else
        nomes << c.nome << c.antigos;
    for (const QString& n : nomes) {
        const std::optional<QString> v = ini.valor(secao, n);
        if (!v || (v->isEmpty() && (c.vazioSegue || c.le == Le::SeInformada)))
            continue;
        if (v->isEmpty() && c.vazioEhPadrao)
            return padrao;
        return *v;
    }
    if (c.le == Le::SeInformada)
        return std::nullopt;
    return padrao;
}

// Reads the keys of a table from one section into `o`.
template <class T>
void lerChaves(const IniTexto& ini, const QString& secao, T& o, const Chaves<T>& tabela,
               const std::function<QString(const QString& chave)>& padraoDoLeitor = {}) {
    for (const Chave<T>& c : tabela) {
        if (c.le == Le::Nunca)
            continue;
        const QString padrao = c.padraoDoLeitor && padraoDoLeitor ? padraoDoLeitor(c.nome) : c.padrao;
        const std::optional<QString> t = textoLido(ini, secao, c, padrao);
        if (t)
            c.de(o, *t, Local{secao, c.nome});
    }
}

// Writes the keys of a table into one section, in table order.
template <class T>
void gravarChaves(IniTexto& ini, const QString& secao, const T& o, const Chaves<T>& tabela,
                  const QString& quebraLinha) {
    for (const Chave<T>& c : tabela) {
        if (c.grava == Grava::Nunca || (c.seGrava && !c.seGrava(o)))
            continue;
        const QString t = c.para(o);
        if (c.grava == Grava::SeNaoVazio && t.isEmpty())
            continue;
        ini.gravar(secao, c.nomeEscrito(), escapar(t, quebraLinha));
    }
}

// A table as the schema check sees it: the layout group it mirrors and its keys.
struct ChaveDescrita {
    QString nome;
    const Campo* elemento;
    Tipo tipo;
};
struct TabelaDescrita {
    QString grupo;
    std::vector<ChaveDescrita> chaves;
};
template <class T> TabelaDescrita descrever(const char* grupo, const Chaves<T>& tabela) {
    TabelaDescrita d{QString::fromLatin1(grupo), {}};
    for (const Chave<T>& c : tabela)
        d.chaves.push_back({c.nome, c.elemento, c.tipo});
    return d;
}
// A group file's key table (ini_tabelas.h).
template <class T> using TabelaDeChaves = TabelaDoArquivo<Chaves<T>>;

} // namespace talvex::dfe::ini
