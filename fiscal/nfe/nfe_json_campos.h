#pragma once

// The keys of the NF-e JSON form described once, as data: one table per JSON object, each key with its
// name, the layout element it mirrors, its kind, when it is written and how it is read. A key that mirrors
// an element takes its name from the element's row in the NF-e field tables (campos_*.h), so the two cannot
// drift apart. Sub-objects and arrays are keys of their parent's table too, so one loop writes a group in
// its order and one loop reads it; only the conditions the form states per group stay code in the group
// files.

#include "components/ruve_json.h"
#include "fiscal/dfe/campo_layout.h"
#include "platform/base/convert_error.h"
#include "platform/base/currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

class TNFe;

namespace talvex::nfe::json {

using talvex::dfe::Campo;

enum class Tipo { Texto, Inteiro, Decimal, Moeda, Data, DataHora, Codigo, Objeto, Lista };

// The tables as the schema check sees them: the layout group each mirrors and its keys.
struct ChaveDescrita {
    QString nome;
    const Campo* elemento;
    Tipo tipo;
};
struct TabelaDescrita {
    QString grupo;
    std::vector<ChaveDescrita> chaves;
};

template <class T> struct Chave {
    QString nome;
    const Campo* elemento = nullptr;  // the element mirrored; nullptr: none
    const Campo* elemento2 = nullptr; // the CPF beside the CNPJ of a party's document
    Tipo tipo = Tipo::Texto;
    QString grupoFilho; // objects and arrays: the table they are read through
    // Written only when this holds; empty: always.
    std::function<bool(const T&)> seGrava;
    std::function<void(const T&, TRUVeJSONObject&)> grava;
    // Reads the key (or keys) from the enclosing object, the group named in messages.
    std::function<void(T&, const TRUVeJSONObject&, const QString& grupo)> le;
    // A value other than zero (numbers) or the empty text, for the groups written when any value is set.
    std::function<bool(const T&)> temValor;
    // Objects and arrays: adds the descriptions of the table they are read through.
    std::function<void(std::vector<TabelaDescrita>&)> descreverFilho;

    Chave() = default;
    // A key of a member the class has from its base (a group built on one of the frame's).
    template <class B>
    requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T>)
        Chave(const Chave<B>& c) // not explicit: a table lists them beside its own keys
        : nome(c.nome), elemento(c.elemento), elemento2(c.elemento2), tipo(c.tipo), grupoFilho(c.grupoFilho),
          descreverFilho(c.descreverFilho) {
        if (c.seGrava)
            seGrava = c.seGrava;
        if (c.grava)
            grava = c.grava;
        if (c.le)
            le = c.le;
        if (c.temValor)
            temValor = c.temValor;
    }

    Chave gravadaSe(std::function<bool(const T&)> f) const {
        Chave c = *this;
        c.seGrava = std::move(f);
        return c;
    }
    // An absent, null or empty member keeps what the model held.
    Chave mantidaSeVazia() const {
        Chave c = *this;
        c.le = [nome = c.nome, f = c.le](T& o, const TRUVeJSONObject& j, const QString& g) {
            const TRUVeJSONValue* v = j.Find(nome);
            if (!v || v->isNull() || (v->kind() == TRUVeJSONValue::Kind::String && v->text().isEmpty()))
                return;
            f(o, j, g);
        };
        return c;
    }
};

template <class T> struct Tabela {
    QString grupo; // the JSON object, named in messages
    std::vector<Chave<T>> chaves;
    QString grupoXsd = {}; // the layout group it mirrors when its name is another; empty: grupo
};

// This table's description and those of the tables under it, each once.
template <class T> void descrever(const Tabela<T>& t, std::vector<TabelaDescrita>& r) {
    const QString g = t.grupoXsd.isEmpty() ? t.grupo : t.grupoXsd;
    TabelaDescrita d{g, {}};
    for (const Chave<T>& c : t.chaves) {
        if (c.descreverFilho) {
            c.descreverFilho(r);
            continue;
        }
        d.chaves.push_back({c.nome, c.elemento, c.tipo});
        if (c.elemento2)
            d.chaves.push_back({QString::fromLatin1(c.elemento2->tag), c.elemento2, c.tipo});
    }
    for (const TabelaDescrita& x : r)
        if (x.grupo == d.grupo && x.chaves.size() == d.chaves.size()) {
            bool igual = true;
            for (size_t i = 0; i < x.chaves.size(); ++i)
                igual = igual && x.chaves[i].nome == d.chaves[i].nome;
            if (igual)
                return;
        }
    r.push_back(std::move(d));
}

// The document being read or written and the item at hand, for the few keys that depend on another group
// (the issuer's regime, the model, the kind of operation). Set by the frame for one call, on its thread.
struct Documento {
    const TNFe* nfe = nullptr;
    int item = 0;
};
Documento& documentoAtual();
class NoDocumento {
public:
    explicit NoDocumento(const TNFe& n) : FAntes(documentoAtual()) { documentoAtual() = Documento{&n, 0}; }
    ~NoDocumento() { documentoAtual() = FAntes; }
    NoDocumento(const NoDocumento&) = delete;
    NoDocumento& operator=(const NoDocumento&) = delete;

private:
    Documento FAntes;
};

inline bool preenchido(const QString& s) {
    return !s.trimmed().isEmpty();
}

// An empty object: what a null element of an array of objects reads as.
const TRUVeJSONObject& objetoVazio();

// A failure of the JSON layer while reading one key, named by key and group; the same exception class.
[[noreturn]] void recusar(const ERUVeException& e, bool tipo, const QString& chave, const QString& grupo);

template <class T> void lerChaves(const TRUVeJSONObject& j, T& o, const Tabela<T>& t) {
    for (const Chave<T>& c : t.chaves) {
        if (!c.le)
            continue;
        if (c.tipo == Tipo::Objeto || c.tipo == Tipo::Lista) {
            c.le(o, j, t.grupo); // the keys inside name themselves
            continue;
        }
        try {
            c.le(o, j, t.grupo);
        } catch (const EJSONTypeError& e) {
            recusar(e, true, c.nome, t.grupo);
        } catch (const EConvertError& e) {
            recusar(e, false, c.nome, t.grupo);
        }
    }
}

template <class T> void gravarChaves(TRUVeJSONObject& j, const T& o, const Tabela<T>& t) {
    for (const Chave<T>& c : t.chaves)
        if (c.grava && (!c.seGrava || c.seGrava(o)))
            c.grava(o, j);
}

// Whether any number of the table (sub-objects included) is not 0.
template <class T> bool algumValor(const T& o, const Tabela<T>& t) {
    for (const Chave<T>& c : t.chaves)
        if (c.temValor && c.temValor(o))
            return true;
    return false;
}

// ---- the value forms

TRUVeJSONValue textoJson(const QString& s);
TRUVeJSONValue decimalJson(double v);
TRUVeJSONValue moedaJson(const Currency& v);
// yyyy-mm-dd; "" for no date.
TRUVeJSONValue dataJson(const QDate& d);
// yyyy-mm-ddThh:nn:ss.zzzZ of the clock time as held, without conversion; "" for no date.
TRUVeJSONValue dataHoraJson(const QDateTime& d);
QDate dataDeJson(const TRUVeJSONValue& v);
// By character positions; the milliseconds only after a "." at character 20; a zone or offset is ignored,
// so the model keeps the clock time of the text.
QDateTime dataHoraDeJson(const TRUVeJSONValue& v);

const TRUVeJSONValue& membro(const TRUVeJSONObject& j, const QString& nome);

namespace detalhe {
template <class T, class V, class Para, class De>
Chave<T> valor(const Campo* e, const char* nome, Tipo t, V T::*m, Para para, De de) {
    Chave<T> c;
    c.nome = QString::fromLatin1(e ? e->tag : nome);
    c.elemento = e;
    c.tipo = t;
    c.grava = [n = c.nome, m, para](const T& o, TRUVeJSONObject& j) { j.AddPair(n, para(o.*m)); };
    c.le = [n = c.nome, m, de](T& o, const TRUVeJSONObject& j, const QString&) { o.*m = de(membro(j, n)); };
    return c;
}
} // namespace detalhe

template <class T> Chave<T> texto(const Campo& e, QString T::*m) {
    auto c = detalhe::valor<T>(&e, nullptr, Tipo::Texto, m, &textoJson,
                               [](const TRUVeJSONValue& v) { return v.asString(); });
    c.temValor = [m](const T& o) { return !(o.*m).isEmpty(); };
    return c;
}
template <class T> Chave<T> texto(const char* nome, QString T::*m) {
    auto c = detalhe::valor<T>(nullptr, nome, Tipo::Texto, m, &textoJson,
                               [](const TRUVeJSONValue& v) { return v.asString(); });
    c.temValor = [m](const T& o) { return !(o.*m).isEmpty(); };
    return c;
}

template <class T, class I>
requires std::is_integral_v<I> Chave<T> inteiro(const Campo* e, const char* nome, I T::*m) {
    return detalhe::valor<T>(
        e, nome, Tipo::Inteiro, m, [](I v) { return TRUVeJSONValue::integer(v); },
        [](const TRUVeJSONValue& v) -> I {
            if constexpr (sizeof(I) > sizeof(int))
                return v.asInt64();
            else
                return v.asInteger();
        });
}
template <class T, class I> Chave<T> inteiro(const Campo& e, I T::*m) {
    return inteiro<T, I>(&e, nullptr, m);
}
template <class T, class I> Chave<T> inteiro(const char* nome, I T::*m) {
    return inteiro<T, I>(nullptr, nome, m);
}

template <class T> Chave<T> decimal(const Campo& e, double T::*m) {
    auto c = detalhe::valor<T>(&e, nullptr, Tipo::Decimal, m, &decimalJson,
                               [](const TRUVeJSONValue& v) { return v.asFloat(); });
    c.temValor = [m](const T& o) { return o.*m != 0; };
    return c;
}
// A JSON number is a double: the decimal goes through one there.
template <class T> Chave<T> decimal(const Campo& e, DecimalExato T::*m) {
    auto c = detalhe::valor<T>(
        &e, nullptr, Tipo::Decimal, m, [](const DecimalExato& v) { return decimalJson(double(v)); },
        [](const TRUVeJSONValue& v) { return DecimalExato(v.asFloat()); });
    c.temValor = [m](const T& o) { return !(o.*m).zero(); };
    return c;
}
// Amounts of four decimals, written from their exact value and rounded from the digits read.
template <class T> Chave<T> decimal(const Campo& e, Currency T::*m) {
    auto c = detalhe::valor<T>(&e, nullptr, Tipo::Moeda, m, &moedaJson,
                               [](const TRUVeJSONValue& v) { return v.asCurrency(); });
    c.temValor = [m](const T& o) { return (o.*m).raw() != 0; };
    return c;
}

template <class T> Chave<T> data(const Campo& e, QDate T::*m) {
    return detalhe::valor<T>(&e, nullptr, Tipo::Data, m, &dataJson, &dataDeJson);
}
template <class T> Chave<T> dataHora(const Campo& e, QDateTime T::*m) {
    return detalhe::valor<T>(&e, nullptr, Tipo::DataHora, m, &dataHoraJson, &dataHoraDeJson);
}
// A date the layout gives with its time: written at midnight, read for its day.
template <class T> Chave<T> dataHora(const Campo& e, QDate T::*m) {
    return detalhe::valor<T>(
        &e, nullptr, Tipo::DataHora, m,
        [](const QDate& d) { return dataHoraJson(d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime()); },
        [](const TRUVeJSONValue& v) { return dataHoraDeJson(v).date(); });
}

// A code through a converter with an ok flag: a text it does not list gives its value for that.
template <class T, class E>
Chave<T> codigo(const Campo& e, E T::*m, QString (*para)(E), E (*de)(bool&, const QString&)) {
    return detalhe::valor<T>(
        &e, nullptr, Tipo::Codigo, m, [para](E v) { return textoJson(para(v)); },
        [de](const TRUVeJSONValue& v) {
            bool ok = false;
            return de(ok, v.asString());
        });
}
// The same, with the value an empty or unlisted text reads as where that is not the converter's own.
template <class T, class E>
Chave<T> codigoOu(const Campo& e, E T::*m, QString (*para)(E), E (*de)(bool&, const QString&), E padrao) {
    return detalhe::valor<T>(
        &e, nullptr, Tipo::Codigo, m, [para](E v) { return textoJson(para(v)); },
        [de, padrao](const TRUVeJSONValue& v) {
            bool ok = false;
            const QString s = v.asString();
            const E r = s.isEmpty() ? padrao : de(ok, s);
            return s.isEmpty() || !ok ? padrao : r;
        });
}
// A code through a table converter, which raises for a text it does not list.
template <class T, class E>
Chave<T> codigo(const Campo& e, E T::*m, QString (*para)(E), E (*de)(const QString&)) {
    return detalhe::valor<T>(
        &e, nullptr, Tipo::Codigo, m, [para](E v) { return textoJson(para(v)); },
        [de](const TRUVeJSONValue& v) { return de(v.asString()); });
}

// The CNPJ or CPF of a party in one property and two keys. Written by its digits: 14 under "CNPJ", 11
// under "CPF"; any other text that is not empty under "CNPJ" as held, so nothing is lost (and the empty
// text too when `vazioComoCNPJ`). Read from "CNPJ" when present and not null, else from "CPF", else the
// property keeps what it held.
QString documentoDigitos(const QString& s);
template <class T>
Chave<T> documento(const Campo& cnpj, const Campo& cpf, QString T::*m, bool vazioComoCNPJ = false) {
    Chave<T> c;
    c.nome = QString::fromLatin1(cnpj.tag);
    c.elemento = &cnpj;
    c.elemento2 = &cpf;
    c.grava = [m, vazioComoCNPJ, n = c.nome, n2 = QString::fromLatin1(cpf.tag)](const T& o,
                                                                                TRUVeJSONObject& j) {
        const QString& s = o.*m;
        const QString d = documentoDigitos(s);
        if (d.size() == 14)
            j.AddPair(n, textoJson(d));
        else if (d.size() == 11)
            j.AddPair(n2, textoJson(d));
        else if (!s.isEmpty() || vazioComoCNPJ)
            j.AddPair(n, textoJson(s));
    };
    c.le = [m, n = c.nome, n2 = QString::fromLatin1(cpf.tag)](T& o, const TRUVeJSONObject& j,
                                                              const QString&) {
        if (j.Has(n))
            o.*m = membro(j, n).asString();
        else if (j.Has(n2))
            o.*m = membro(j, n2).asString();
    };
    c.temValor = [m](const T& o) { return !(o.*m).isEmpty(); };
    return c;
}

// The member as an object (nothing when absent or null) or as an array (nothing when absent); another kind,
// and null for an array, raise the type error naming the member and the group it belongs to.
const TRUVeJSONObject* objetoDe(const TRUVeJSONObject& j, const QString& nome, const QString& grupo);
const TRUVeJSONArray* arrayDe(const TRUVeJSONObject& j, const QString& nome, const QString& grupo);

// A sub-object held by the table's object (through `acesso`), read when present and not null.
template <class T, class S, class Acesso>
Chave<T> objetoPor(const char* nome, Acesso acesso, const Tabela<S>& (*tabela)(),
                   std::function<bool(const T&)> seGrava = {}) {
    Chave<T> c;
    c.nome = QString::fromLatin1(nome);
    c.tipo = Tipo::Objeto;
    c.grupoFilho = c.nome;
    c.seGrava = std::move(seGrava);
    c.grava = [n = c.nome, acesso, tabela](const T& o, TRUVeJSONObject& j) {
        gravarChaves(j.AddObject(n), acesso(const_cast<T&>(o)), tabela());
    };
    c.le = [n = c.nome, acesso, tabela](T& o, const TRUVeJSONObject& j, const QString& g) {
        if (const TRUVeJSONObject* f = objetoDe(j, n, g))
            lerChaves(*f, acesso(o), tabela());
    };
    c.temValor = [acesso, tabela](const T& o) { return algumValor(acesso(const_cast<T&>(o)), tabela()); };
    c.descreverFilho = [tabela](std::vector<TabelaDescrita>& r) { descrever(tabela(), r); };
    return c;
}
template <class T, class S>
Chave<T> objeto(const char* nome, S T::*m, const Tabela<S>& (*tabela)(),
                std::function<bool(const T&)> seGrava = {}) {
    return objetoPor<T, S>(
        nome, [m](T& o) -> S& { return o.*m; }, tabela, std::move(seGrava));
}

// The list a member holds, as an array of objects: written when it has items, one element each; read with
// one item appended per element (a null element gives an item of empty values), the list emptied first
// when `esvaziar`. An absent array reads as an empty one; null where an array stands is refused.
template <class L> using ItemDe = std::remove_pointer_t<decltype(std::declval<L&>().New())>;

template <class T, class L, class Acesso>
Chave<T> listaDe(const char* nome, Acesso acesso, const Tabela<ItemDe<L>>& (*tabela)(), bool esvaziar) {
    using I = ItemDe<L>;
    Chave<T> c;
    c.nome = QString::fromLatin1(nome);
    c.tipo = Tipo::Lista;
    c.grupoFilho = c.nome;
    c.seGrava = [acesso](const T& o) { return acesso(const_cast<T&>(o)).Count() > 0; };
    c.grava = [n = c.nome, acesso, tabela](const T& o, TRUVeJSONObject& j) {
        const L& l = acesso(const_cast<T&>(o));
        TRUVeJSONArray& a = j.AddArray(n);
        for (int i = 0; i < l.Count(); ++i)
            gravarChaves(a.AddObject(), *l[i], tabela());
    };
    c.le = [n = c.nome, acesso, tabela, esvaziar](T& o, const TRUVeJSONObject& j, const QString& g) {
        L& l = acesso(o);
        const TRUVeJSONArray* a = arrayDe(j, n, g);
        if (esvaziar)
            l.Clear();
        if (!a)
            return;
        for (int i = 0; i < a->Count(); ++i) {
            const TRUVeJSONObject* e = nullptr;
            try {
                e = a->AsObject(i);
            } catch (const EJSONTypeError& x) {
                recusar(x, true, n, g);
            }
            I* item = l.New();
            lerChaves(e ? *e : objetoVazio(), *item, tabela());
        }
    };
    c.descreverFilho = [tabela](std::vector<TabelaDescrita>& r) { descrever(tabela(), r); };
    return c;
}
template <class T, class L>
Chave<T> lista(const char* nome, L T::*m, const Tabela<ItemDe<L>>& (*tabela)(), bool esvaziar) {
    return listaDe<T, L>(
        nome, [m](T& o) -> L& { return o.*m; }, tabela, esvaziar);
}

// A key written by the group itself and read by it (a value the form computes or a special condition).
template <class T>
Chave<T> propria(const Campo* e, const char* nome, Tipo t,
                 std::function<void(const T&, TRUVeJSONObject&)> grava,
                 std::function<void(T&, const TRUVeJSONObject&, const QString&)> le) {
    Chave<T> c;
    c.nome = QString::fromLatin1(e ? e->tag : nome);
    c.elemento = e;
    c.tipo = t;
    c.grava = std::move(grava);
    c.le = std::move(le);
    return c;
}

} // namespace talvex::nfe::json
