#pragma once

// The group steps of the CT-e INI form, one file per group of sections, called in order by cte_ini.cpp;
// the key helpers of the family and the one routine that reads and writes numbered sections.

#include "fiscal/cte/campos_cobranca.h"
#include "fiscal/cte/campos_documentos.h"
#include "fiscal/cte/campos_fechamento.h"
#include "fiscal/cte/campos_gtve.h"
#include "fiscal/cte/campos_ide.h"
#include "fiscal/cte/campos_impostos.h"
#include "fiscal/cte/campos_modais.h"
#include "fiscal/cte/campos_normal.h"
#include "fiscal/cte/campos_partes.h"
#include "fiscal/cte/campos_simp.h"
#include "fiscal/cte/cte_classes.h"
#include "fiscal/cte/cte_ini.h"
#include "fiscal/dfe/ini_campos.h"

#include <concepts>
#include <optional>

namespace talvex::cte::ini {

using namespace talvex::dfe::ini;
using namespace RUVeCTe;
// A key that mirrors an element names it through the element's row, so the form, the writer and the reader
// share one description of the field; the keys the form has of its own are named by text.
namespace f = talvex::cte::campos;
// The key of an element the group code reads or writes itself, named by the element's row.
inline QString chaveDe(const Campo& e) {
    return QString::fromLatin1(e.tag);
}

// The kind of document the sections follow.
enum class Especie { CTe, Simplificado, OS, GTVe, Nenhuma };
Especie especieDe(const TIde& ide);

struct Leitura {
    const IniTexto& ini;
    TCTe& cte;
    const TCTeIniReader& leitor;
    Especie especie = Especie::CTe;
    // Normal content read: tpCTe normal or substitute.
    bool normal() const;
};

struct Escrita {
    IniTexto& ini;
    const TCTe& cte;
    Especie especie = Especie::CTe;
    // Normal content written: what the reader reads back, normal or substitute.
    bool normal() const;

    template <class T> void gravar(const QString& secao, const T& o, const Chaves<T>& tabela) {
        gravarChaves(ini, secao, o, tabela, QStringLiteral("\\x0A"));
    }
    void gravar(const QString& secao, const QString& chave, const QString& valor) {
        ini.gravar(secao, chave, escapar(valor, QStringLiteral("\\x0A")));
    }
};

template <class T> void ler(const Leitura& l, const QString& secao, T& o, const Chaves<T>& tabela) {
    lerChaves(l.ini, secao, o, tabela);
}

// A numbered section: the prefix and each number in at least three digits ("infUnidTransp001002").
QString secao(const char* prefixo, std::initializer_list<int> numeros);
// One number of a section name, in at least three digits.
inline QString n3(int n) {
    return QString::number(n).rightJustified(3, QLatin1Char('0'));
}
// The same in two digits (autXML, infCteComp).
QString secao2(const char* prefixo, int n);

// The value of a list's stop key (the first of the names present), or nothing when the list ends there:
// the section or the key is missing, the value is blank or exactly "FIM".
inline std::optional<QString> parada(const IniTexto& ini, const QString& secao,
                                     std::initializer_list<const char*> nomes) {
    return valorOuFim(ini, secao, nomes, true);
}

// Reads a list: k = 1, 2, ... while `nome(k)` holds a stop value; there is no other limit (the text ends it).
template <class Nome, class Ler>
void lerLista(const IniTexto& ini, const Nome& nome, std::initializer_list<const char*> fim, const Ler& ler) {
    for (int k = 1;; ++k) {
        const QString s = nome(k);
        const std::optional<QString> v = parada(ini, s, fim);
        if (!v)
            return;
        ler(s, k, *v);
    }
}
// Writes each item of a list under `nome(k)`, k from 1.
template <class Lista, class Nome, class Gravar>
void gravarLista(const Lista& lista, const Nome& nome, const Gravar& g) {
    for (int i = 0; i < lista.Count(); ++i)
        g(nome(i + 1), *lista[i], i + 1);
}

// A key of a group the model owns (every group of the CT-e is held by its owner).
template <class T, class S> Chave<T> em(Grupo<S> T::*grupo, const std::type_identity_t<Chave<S>>& c) {
    return atraves<T, S>([grupo](auto& o) -> S& { return *(o.*grupo); }, c);
}
using talvex::dfe::ini::em;

// Key kinds of the family on top of the shared ones, each for an element's row or for a key of the form's
// own (a name, no element).
template <class T> Chave<T> dec(const Campo* e, const char* nome, double T::*m) {
    return chave<T>(
        e, nome, Tipo::Decimal, "0", [m](const T& o) { return decimalParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = decimalOuRecusar(s, l); });
}
template <class T> Chave<T> dec(const Campo* e, const char* nome, Currency T::*m) {
    return chave<T>(
        e, nome, Tipo::Decimal, "0", [m](const T& o) { return moedaParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = moedaOuRecusar(s, l); });
}
template <class T, class M> Chave<T> dec(const Campo& e, M T::*m) {
    return dec<T>(&e, nullptr, m);
}
// Date-times keep their time, and the offset they carry, so that they read back as the same instant.
QString instanteParaTexto(const QDateTime& d);
// A time of day alone ("14:05:00"), kept on the date the reader gives a lone time.
QString horaParaTexto(const QDateTime& d);
// Any member that is a QDateTime (a model's Instante among them).
template <class T, class D>
requires std::derived_from<D, QDateTime> Chave<T> dh(const Campo& e, D T::*m) {
    return chave<T>(
        &e, nullptr, Tipo::Data, "0", [m](const T& o) { return instanteParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = dataHoraOuRecusar(s, l); });
}
template <class T, class D>
requires std::derived_from<D, QDateTime> Chave<T> hora(const Campo& e, D T::*m) {
    return chave<T>(
        &e, nullptr, Tipo::Data, "0", [m](const T& o) { return horaParaTexto(o.*m); },
        [m](T& o, const QString& s, const Local& l) { o.*m = dataHoraOuRecusar(s, l); });
}
// A code through a converter with an ok flag: a text it does not list gives its first member.
template <class T, class E>
Chave<T> cod(const Campo* e, const char* nome, E T::*m, QString (*para)(E), E (*de)(bool&, const QString&),
             const char* padrao = "") {
    return chave<T>(
        e, nome, Tipo::Codigo, padrao, [m, para](const T& o) { return para(o.*m); },
        [m, de](T& o, const QString& s, const Local&) {
            bool ok = false;
            o.*m = de(ok, s);
        });
}
// A code through a strict converter, which raises for a text it does not list.
template <class T, class E>
Chave<T> cod(const Campo* e, const char* nome, E T::*m, QString (*para)(E), E (*de)(const QString&),
             const char* padrao = "") {
    return chave<T>(
        e, nome, Tipo::Codigo, padrao, [m, para](const T& o) { return para(o.*m); },
        [m, de](T& o, const QString& s, const Local&) { o.*m = de(s); });
}
template <class T, class E>
Chave<T> cod(const Campo& e, E T::*m, QString (*para)(E), E (*de)(bool&, const QString&),
             const char* padrao = "") {
    return cod<T, E>(&e, nullptr, m, para, de, padrao);
}
template <class T, class E>
Chave<T> cod(const Campo& e, E T::*m, QString (*para)(E), E (*de)(const QString&), const char* padrao = "") {
    return cod<T, E>(&e, nullptr, m, para, de, padrao);
}
template <class T, class E>
Chave<T> cod(const char* nome, E T::*m, QString (*para)(E), E (*de)(bool&, const QString&),
             const char* padrao = "") {
    return cod<T, E>(nullptr, nome, m, para, de, padrao);
}

// Keys the group files build for a table's type, which their key tables name: the CST of an ICMS group, the
// rate, value and shared subgroups of gIBSUF, gIBSMun and gCBS (cte_ini_valores.cpp), the keys every party
// section shares (cte_ini_partes.cpp).
template <class T> Chave<T> cst();
template <class T> Chaves<T> chavesValoresIBS(const Campo& p, double T::*pm, const Campo& v, double T::*vm);
template <class T> Chaves<T> chavesParte(Grupo<TEndereco> T::*ender, bool comFant, bool comISUF);

// The address of a party (TEndereco), in the order of every party's section.
extern const TabelaDeChaves<TEndereco> chavesEndereco;
extern const TabelaDeChaves<TEnderEmit> chavesEnderEmit;

// Identification, complement, issuer, parties and closing groups (cte_ini_partes.cpp).
void lerIde(Leitura& l);
void gravarIde(Escrita& e);
void lerCompl(Leitura& l);
void gravarCompl(Escrita& e);
void lerEmit(Leitura& l);
void gravarEmit(Escrita& e);
void lerToma4(Leitura& l);
void gravarToma4(Escrita& e);
void lerPartes(Leitura& l); // rem, locColeta, Exped, Receb, Dest, locEnt by kind
void gravarPartes(Escrita& e);
void lerFechamento(Leitura& l); // autXML, infRespTec, infCTeSupl
void gravarFechamento(Escrita& e);
void lerCUF(Leitura& l);

// Values, taxes, complemented and annulled keys, substitution, billing (cte_ini_valores.cpp).
void lerVPrest(Leitura& l);
void gravarVPrest(Escrita& e);
void lerComp(Leitura& l);
void gravarComp(Escrita& e);
void lerImp(Leitura& l);
void gravarImp(Escrita& e);
void lerComplementados(Leitura& l);
void gravarComplementados(Escrita& e);
void lerAnulacao(Leitura& l);
void gravarAnulacao(Escrita& e);
void lerSubstituicao(Leitura& l, TInfCteSub& sub);
void gravarSubstituicao(Escrita& e, const TInfCteSub& sub);
void lerCobr(Leitura& l, TCobr& c);
void gravarCobr(Escrita& e, const TCobr& c);
void lerServicosVinculados(Leitura& l);
void gravarServicosVinculados(Escrita& e);

// Cargo, carried documents with their units, previous documents, new vehicles (cte_ini_carga.cpp).
void lerCarga(Leitura& l, TInfCarga& c);
void gravarCarga(Escrita& e, const TInfCarga& c);
void lerNormal(Leitura& l);
void gravarNormal(Escrita& e);
// Insurance, of the CT-e and of the CT-e OS.
void lerSeguro(Leitura& l, TSegCollection& seg);
void gravarSeguro(Escrita& e, const TSegCollection& seg);
void lerUnidades(Leitura& l, const QString& numero, TinfUnidTranspCollection& transp,
                 TinfUnidCargaCollection& carga);
void gravarUnidades(Escrita& e, const QString& numero, const TinfUnidTranspCollection& transp,
                    const TinfUnidCargaCollection& carga, bool seAusentes);

// Dangerous goods: of the air modal from layout 3.00 on, of the normal content before (cte_ini_modais.cpp).
void lerPerigosos(Leitura& l, TPeriCollection& lista);
void gravarPerigosos(Escrita& e, const TPeriCollection& lista);
// Modals (cte_ini_modais.cpp): of the normal content, and of the simplified CT-e.
void lerModais(Leitura& l, TRodo& rodo, TAereo& aereo, TAquav& aquav, TFerrov* ferrov, TDuto* duto);
void gravarModal(Escrita& e, const TRodo& rodo, const TAereo& aereo, const TAquav& aquav,
                 const TFerrov* ferrov, const TDuto* duto);

// CT-e OS, GTV-e, simplified CT-e and the protocol (cte_ini_especies.cpp).
void lerToma(Leitura& l);
void gravarToma(Escrita& e);
void lerOS(Leitura& l);
void gravarOS(Escrita& e);
void lerGTVe(Leitura& l);
void gravarGTVe(Escrita& e);
void lerSimplificado(Leitura& l);
void gravarSimplificado(Escrita& e);
void lerProtocolo(Leitura& l);
void gravarProtocolo(Escrita& e);

// The key tables of each group file, as the schema check sees them: the group element each mirrors and its
// keys.
std::vector<TabelaDescrita> tabelasPartes();
std::vector<TabelaDescrita> tabelasValores();
std::vector<TabelaDescrita> tabelasCarga();
std::vector<TabelaDescrita> tabelasModais();
std::vector<TabelaDescrita> tabelasEspecies();
std::vector<TabelaDescrita> tabelasDescritas();

} // namespace talvex::cte::ini
