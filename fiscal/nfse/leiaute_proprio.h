#pragma once

// An own NFS-e layout as data: the tree a provider's .campos file binds to the note (`layout NAME`, written
// by scripts/gen-dfe-campos as an array of LeiauteNo), and the one writer and the one reader that walk it.
// A node is a group (an element holding the nodes one level deeper) or a field (a row of the file) bound to
// a member of TNFSe, a constant or a hook; a node may be written only when a named condition holds (and is
// read when present), go through a named conversion both ways, or repeat over a list of the model. What a
// provider does otherwise it registers by name in Ganchos; a name the tree uses that nobody provides stops
// the writing and the reading, naming it and the line of the file.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/tabela_codigos.h"
#include "platform/base/decimal.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

class TRUVeXmlNode;
class TRUVeJSONObject;

namespace talvex::nfse {

class IRUVeNFSeXProvider;
class TNFSe;
class TNFSeWClass;
class TNFSeRClass;
class TValores;
class TEndereco;

namespace leiaute {

// A member of the note, as the tree's path names it.
struct Ref {
    enum class Tipo { Texto, Decimal, Data, Inteiro, Real, Enumerado };
    Tipo tipo = Tipo::Texto;
    void* p = nullptr;
    const std::type_info* enumerado = nullptr;

    // The enumerated member as E; raises, naming both types, when it is another.
    template <class E> E& como() const {
        if (tipo != Tipo::Enumerado || *enumerado != typeid(E))
            tipoErrado(typeid(E));
        return *static_cast<E*>(p);
    }
    // The member as the type it has; raises when it is another.
    QString& texto() const { return *static_cast<QString*>(de(Tipo::Texto)); }
    DecimalExato& decimal() const { return *static_cast<DecimalExato*>(de(Tipo::Decimal)); }
    QDateTime& data() const { return *static_cast<QDateTime*>(de(Tipo::Data)); }
    void* de(Tipo t) const;
    [[noreturn]] void tipoErrado(const std::type_info& pedido) const;
};

inline Ref ref(QString& v) {
    return {Ref::Tipo::Texto, &v, nullptr};
}
inline Ref ref(DecimalExato& v) {
    return {Ref::Tipo::Decimal, &v, nullptr};
}
inline Ref ref(QDateTime& v) {
    return {Ref::Tipo::Data, &v, nullptr};
}
inline Ref ref(int& v) {
    return {Ref::Tipo::Inteiro, &v, nullptr};
}
inline Ref ref(double& v) {
    return {Ref::Tipo::Real, &v, nullptr};
}
template <class E>
requires std::is_enum_v<E> Ref ref(E& v) {
    return {Ref::Tipo::Enumerado, &v, &typeid(E)};
}

// The lists of the model as the generated tree walks them (a collection's operator[] gives a pointer).
template <class C> using ItemDe = std::remove_pointer_t<std::remove_cvref_t<decltype(std::declval<C&>()[0])>>;
template <class C> void* elementoDe(C& c, int k) {
    return static_cast<void*>(&*c[k]);
}
template <class C> void* novoDe(C& c) {
    return static_cast<void*>(&*c.New());
}
// The element k of a list, as a field bound to it by its place reads it (`= LIST[K].MEMBER`): the element
// when the list holds it, else a new one at the list's end (the writer weighs the list's size before it).
template <class C> ItemDe<C>& enesimo(C& c, int k) {
    return k < int(c.Count()) ? *c[k] : *c.New();
}

struct LeiauteNo {
    int nivel;                         // 0 is the layout's root element
    const char* grupo;                 // a group's element; null for a field
    const talvex::dfe::Campo* campo;   // a field's row
    Ref (*membro)(TNFSe&, void* item); // the member bound; null for none
    const char* constante;             // the text a field always writes (nothing is read)
    const char* gancho;                // the hook that writes and reads the group whole, or the field's value
    const char* conversao;             // the field's conversion, both ways
    const char* condicao;              // written only when it holds
    int (*contar)(TNFSe&, void* item); // a repeated group: how many, each one, a new one
    void* (*elemento)(TNFSe&, void* item, int k);
    void* (*novo)(TNFSe&, void* item);
    // A field with `contar` (`= count PATH`) is written as the size of that list, and never read.
    int linha; // the line of the file
    // A repeated group: the list emptied before its occurrences are read (the document's list replaces the
    // note's), and the most written without an alert (0: no limit).
    void (*limpar)(TNFSe&, void* item) = nullptr;
    int maximo = 0;
    // An attribute of the group above (`constante`, or the element's place from 1 when null); not read.
    const char* atributo = nullptr;
    // A repeated group in numbered slots (its element "."): how many are written; its fields, their tags
    // numbered from 1 ("%1"), stand straight in the parent.
    int vagas = 0;
    // An attribute (`atributo`, `constante`) of every field of the group above, not of the group.
    bool nosCampos = false;
    // Numbered slots: the number of the first; `zero`: past the list's end (or always, without a list) a
    // number's field is written as zero, not empty. A later group of slots of a list already read
    // (`limpar` null) fills that list's elements, while they last.
    int primeira = 1;
    bool zero = false;
    // A field whose condition does not hold is written as an empty element (`else ""`).
    bool senaoVazio = false;
    // A condition over members of the note (`when PATH [OP VALUE]`), instead of a named one.
    bool (*quando)(TNFSe&, void* item) = nullptr;
    // A field bound to a member written as this text when the member has no value (a text of blanks, a
    // number or an amount of zero, an invalid date: `default "TEXT"`); read as the member.
    const char* padrao = nullptr;
    // A group of items told apart by a field (`key Group::Field`): each element below it read, in any order,
    // by the group whose constant of that field is the element's text (blanks aside, in any case); a text no
    // group has goes to codigoDesconhecido. Numbered groups are numbered slots whose element carries the
    // number (`Servico%1`), each holding its fields.
    const talvex::dfe::Campo* chave = nullptr;
    // A node read only while the field `lidoSe` of the element being read holds the text `lidoTexto` (blanks
    // aside), or with `lidoDiferente` any other (`readif Group::Field = "TEXT"`, `!=`): an element holding
    // a code or a name by the kind a field beside it gives. Written as its `when` says.
    const talvex::dfe::Campo* lidoSe = nullptr;
    // Null with `lidoSe`: read only while that element stands, whatever it holds (`readif present`).
    const char* lidoTexto = nullptr;
    bool lidoDiferente = false;
    // A field read only while this holds over what the reading has put in the note so far (`readif`).
    bool (*lerSe)(TNFSe&, void* item) = nullptr;
    // A field read from the first element present of its own and these (`a|b = PATH`), always written under
    // its own.
    std::initializer_list<const talvex::dfe::Campo*> outros = {};
    // A field written as the sum of an amount over the elements of one of the model's lists (`= PATH sum
    // LIST.MEMBER`), read as its member: a total the note holds that the city wants summed over the items.
    DecimalExato (*somar)(TNFSe&, void* item) = nullptr;
    // A text of several members in one element (`= A + B join "SEP"`, a street and its number): the members
    // after the first and the separator. Written joined as they are; read split from the end at the
    // separator's mark (its blanks aside), each piece after a mark without the blanks around it and the
    // first member what remains (trimmed once a mark was found; a text without the mark is the first member
    // whole, the others none).
    std::initializer_list<Ref (*)(TNFSe&, void* item)> juntos = {};
    const char* separador = nullptr;
    // A group written only while a member holds a value (`when PATH = VALUE marks`): read present, the
    // member takes that value.
    void (*marcar)(TNFSe&, void* item) = nullptr;
    // On a field only read (`gives PATH = VALUE`): its element holding a text, the member takes that value.
    // A field read only while the provider's condition of this name holds when read (`readif named NAME`;
    // `lidoSeNegada`: only while it does not, `readif named not NAME`): what a reader's own settings choose,
    // the member an element goes to or the element a member is read from.
    const char* lidoSeNomeada = nullptr;
    bool lidoSeNegada = false;
    // A field written with the occurrence count the provider's hook of this name gives (`occurs NAME`: 1
    // required, 0 optional, -1 left out), the writer's own setting for that element; read as any field.
    const char* ocorrencias = nullptr;
    // A repeated group whose `max` alert is named by this field's row (its id and description) and raised
    // once its elements are written, the parent still open (`max N alert Group::Field`).
    const talvex::dfe::Campo* alertaDe = nullptr;
};

// What a `when` over members weighs: a member is present when it has a text other than blanks, is a
// number or an amount other than zero, a valid date or a list with elements; a list is compared by its
// size, any other member as it is.
inline bool presente(const QString& v) {
    return !v.trimmed().isEmpty();
}
inline bool presente(const QDateTime& v) {
    return v.isValid();
}
template <class T> bool presente(const T& v) {
    if constexpr (requires { v.Count(); })
        return v.Count() > 0;
    else
        return v != 0;
}
template <class T> decltype(auto) medida(const T& v) {
    if constexpr (requires { v.Count(); })
        return int(v.Count());
    else
        return (v);
}
// What a `when digits PATH` weighs: how many digits the text holds, whatever marks stand between them.
int digitos(const QString& v);

struct Leiaute {
    const char* nome;
    const char* origem; // the .campos file
    const LeiauteNo* nos;
    int quantidade;
};

// What a hook sees: the note, the element of the list being written or read (null outside a repeated
// group), the provider, and the writer or the reader at work.
struct Contexto {
    TNFSe& nota;
    void* item;
    IRUVeNFSeXProvider& provedor;
    TNFSeWClass* escritor;
    TNFSeRClass* leitor;
    template <class T> T& elemento() const { return *static_cast<T*>(item); }
    int posicao = -1; // the element's place in its list (from 0) inside a repeated group
};

// The names a provider gives its tree. The shared conversions (conversoesComuns) are found when the
// provider registers none of that name.
class Ganchos {
public:
    using Condicao = std::function<bool(const Contexto&)>;
    // A conversion: the text written from the member, and the member read from the field of APai (the element
    // absent: the member keeps its value).
    using Escrita = std::function<QString(const Contexto&, const Ref&)>;
    using Leitura =
        std::function<void(const Contexto&, const TRUVeXmlNode* APai, const talvex::dfe::Campo&, const Ref&)>;
    using EscritaDoCampo = std::function<QString(const Contexto&, const talvex::dfe::Campo&, const Ref&)>;
    // A group written whole (null writes nothing) and read whole (ANo null when it is absent).
    using GrupoEscrito = std::function<std::unique_ptr<TRUVeXmlNode>(const Contexto&, const QString& ATag)>;
    using GrupoLido = std::function<void(const Contexto&, const TRUVeXmlNode* ANo)>;
    // A field written by the hook into AGrupo (AGrupo.campo(ACampo, ...), or nothing), and read from APai.
    using ValorEscrito = std::function<void(const Contexto&, talvex::dfe::GrupoWriter& AGrupo,
                                            const talvex::dfe::Campo& ACampo)>;
    using ValorLido =
        std::function<void(const Contexto&, const TRUVeXmlNode* APai, const talvex::dfe::Campo&)>;

    struct Conversao {
        Escrita escrever;
        Leitura ler;
        EscritaDoCampo escreverDoCampo; // instead of escrever when given
    };
    struct Grupo {
        GrupoEscrito escrever;
        GrupoLido ler;
    };
    struct Valor {
        ValorEscrito escrever;
        ValorLido ler;
    };

    Ganchos& condicao(const char* ANome, Condicao c);
    // A conversion without its writing (an empty Escrita) is written by the member's type: one that only
    // reads otherwise.
    // One without its reading (an empty Leitura) is read by the member's type: one that only writes
    // otherwise.
    Ganchos& conversao(const char* ANome, Escrita e, Leitura l);
    Ganchos& grupo(const char* ANome, GrupoEscrito e, GrupoLido l);
    Ganchos& valor(const char* ANome, ValorEscrito e, ValorLido l);

    // The common shapes. A conversion whose writing sees the field's row too.
    Ganchos& conversao(const char* ANome, EscritaDoCampo e, Leitura l);
    // A group only written, whole (nothing read): a node of the writer's family inside the city's group.
    Ganchos& grupoEscrito(const char* ANome, GrupoEscrito e);
    // A field only written (nothing read), or only read (nothing written).
    Ganchos& escrito(const char* ANome, ValorEscrito e);
    Ganchos& lido(const char* ANome, ValorLido l);
    // A field only read, and only when its element is present (whatever it holds): what the document's
    // giving an element implies beyond its value.
    Ganchos& lidoSePresente(const char* ANome, ValorLido l);
    // A field only written, with the text a function of the context gives (nothing read); the one field
    // hook a layout written as JSON takes (a number row's text read as the number).
    Ganchos& escritoTexto(const char* ANome, std::function<QString(const Contexto&)> t);
    using TextoEscrito = std::function<QString(const Contexto&)>;
    const TextoEscrito* textoEscritoDe(const char* ANome) const;
    // A field only written, with the value (an amount, a number, a date) a function of the context gives,
    // written by the row's kind as a member is (nothing read): a value the note derives, no member holds.
    Ganchos& escritoValor(const char* ANome, std::function<QVariant(const Contexto&)> v);
    // The same value written, and read back as the reader reads an amount into the one m names (a line's
    // total the city takes computed and its document gives back): a value the writer derives that a member
    // holds when read.
    Ganchos& derivado(const char* ANome, std::function<QVariant(const Contexto&)> v,
                      std::function<DecimalExato&(const Contexto&)> m);
    // A field bound to the text or the amount a function of the context names (a member the tree cannot
    // reach by a path); the amount read strictly.
    using MembroTexto = std::function<QString&(const Contexto&)>;
    using MembroDecimal = std::function<DecimalExato&(const Contexto&)>;
    Ganchos& texto(const char* ANome, MembroTexto m);
    Ganchos& decimal(const char* ANome, MembroDecimal m);
    // A free text in pieces (the city's numbered elements APecas, AQuantas of ATamanho characters each):
    // written the first always, the others while text remains; read joined, without the city's line breaks.
    Ganchos& pecas(const char* ANome, MembroTexto m, const talvex::dfe::Campo* APecas, int AQuantas,
                   int ATamanho);
    // A free text in pieces of at most ATamanho characters, its field repeated once for each, in order (none
    // for an empty text): the writer trims each piece, so a piece ends earlier where a cut would fall next to
    // a blank (inside a word when it must). Read, every element of the field joined in order without the
    // city's line breaks; none, the member keeps its text.
    Ganchos& pedacosPorPalavra(const char* ANome, MembroTexto m, int ATamanho);
    // A CPF/CNPJ choice group: the writer's "Cnpj" or "Cpf" by the document's size, read from either
    // ("Cnpj" first unless ACpfPrimeiro; the group absent, no document).
    Ganchos& cpfCnpj(const char* ANome, MembroTexto m, bool ACpfPrimeiro = false);
    // The same group under the file's own rows of the document (a city's "CNPJ" and "CPF"): written as the
    // writer's AddNodeCNPJCPF writes them, read from the first that gives a text (the group absent, the
    // member kept).
    Ganchos& cpfCnpj(const char* ANome, MembroTexto m, const talvex::dfe::Campo& ACnpj,
                     const talvex::dfe::Campo& ACpf);
    // The party's document as a field of a group the rows give (beside other fields, a NIF in its place):
    // the file's own rows of the CNPJ and the CPF, written as the writer's AddNodeCNPJCPF writes them (by the
    // document's letters and digits), read from the first that gives a text (neither: no document).
    Ganchos& documento(const char* ANome, MembroTexto m, const talvex::dfe::Campo& ACnpj,
                       const talvex::dfe::Campo& ACpf);
    // A date (QDateTime member) in one fixed format both ways, read as the day at midnight in the city's zone
    // (a format without the day reads the first one); a text of another form noted. Without ALida nothing is
    // read (a part of a date the note holds whole elsewhere).
    Ganchos& dataEm(const char* ANome, const char* AFormato, bool ALida = true);
    // A date-time member written by its type (its row gives the date) and read from two elements: the date
    // "dd/mm/yyyy" of the field and its time in AHora beside it ("hh:mm:ss" or "hh:mm", an offset after
    // "-" dropped; none: midnight), in the city's zone, as respostaPropria::dataEHora reads them. An empty
    // date leaves the member without one; a text that is no date and time noted with its element.
    Ganchos& dataEHora(const char* ANome, const talvex::dfe::Campo& AHora);
    // A code of one of the provider's tables (...ToStr / StrTo...): written through ToStr, read strictly.
    template <class E>
    Ganchos& codigos(const char* ANome, QString (IRUVeNFSeXProvider::*AParaTexto)(E),
                     E (IRUVeNFSeXProvider::*ADeTexto)(bool&, const QString&));
    // The same through a pair of the family's functions; ASeDado: an element without a text keeps the
    // member (a code the city leaves empty when it has none to give), as an absent one does.
    template <class E>
    Ganchos& codigos(const char* ANome, QString (*AParaTexto)(E), E (*ADeTexto)(bool&, const QString&),
                     bool ASeDado = false);
    // A code read as codigoDaNota reads it, for a table whose empty code is a value ("not said"): written
    // through AParaTexto, read through ADeTexto with an absent element an empty text, an empty text the
    // table does not know keeping the member and any other text it does not know told.
    template <class E>
    Ganchos& codigosDaNota(const char* ANome, QString (IRUVeNFSeXProvider::*AParaTexto)(E),
                           E (IRUVeNFSeXProvider::*ADeTexto)(bool&, const QString&));
    template <class E>
    Ganchos& codigosDaNota(const char* ANome, QString (*AParaTexto)(E), E (*ADeTexto)(bool&, const QString&));
    // A code through one of the family's functions that try a text (ATentar(text, member), false for one
    // it does not know): written through AParaTexto, read when the element has a text, one ATentar does not
    // know told by codigoDesconhecido (the member as ATentar left it).
    template <class E, class T> Ganchos& tentado(const char* ANome, QString (*AParaTexto)(E), T ATentar);
    // A code only written, through one of the family's functions (AParaTexto); nothing read (a code the
    // note holds for the national layout, which the city's document repeats).
    template <class E> Ganchos& codigoEscrito(const char* ANome, QString (*AParaTexto)(E));
    // The same through one of the provider's tables (...ToStr): the code as the provider at work writes it.
    template <class E>
    Ganchos& codigoEscrito(const char* ANome, QString (IRUVeNFSeXProvider::*AParaTexto)(E));
    // A flag of two codes: AValor written as ACodigo, any other value as AOutroCodigo; read as
    // codigoDaNota reads a code: ACodigo is AValor, AOutroCodigo AOutro (an absent element reads as an
    // empty text), an empty text that is neither keeps the member, any other text is told
    // (codigoDesconhecido).
    template <class E>
    Ganchos& par(const char* ANome, E AValor, const char* ACodigo, E AOutro, const char* AOutroCodigo);
    // A member of two values told by whether the field's element stands in the document, whatever its text:
    // APresente when it does, AAusente when not. Only read (a row `when lido`): the document says it by
    // the element a row of its own writes.
    template <class E> Ganchos& presenca(const char* ANome, E APresente, E AAusente);
    // A text member the city gives as one of its codes (ACodigos: each code and the text it stands for), only
    // read (written by the member's type): an element without a text keeps the member, a code none of them is
    // told (codigoDesconhecido), the member kept.
    Ganchos& textoDoCodigo(const char* ANome,
                           std::initializer_list<std::pair<const char*, const char*>> ACodigos);

    // A code through one of the file's own tables (`codes`, of the member's enumeration E): written by its
    // row, read as codigoLido reads a code (an unknown one told, the member kept); for a value whose codes
    // are not the provider's conversions of E (the same enumeration spelled otherwise in one element).
    template <class E> Ganchos& tabela(const char* ANome, const TabelaCodigos& ATabela);
    // The same, a value of the model that no row writes refused (raises naming the element and the table)
    // rather than written empty: a table that is the city's whole list of codes.
    template <class E> Ganchos& tabelaExata(const char* ANome, const TabelaCodigos& ATabela);
    // The same read tolerantly, by codigoTolerado: an absent element keeps the member, and so does any text
    // the table does not read, the empty one included, with the reader's alert in the table's words (a city
    // whose documents leave a code empty that its table has no empty code for).
    template <class E>
    Ganchos& tabelaTolerante(const char* ANome, const TabelaCodigos& ATabela, const char* AOQue);
    // The same read as codigoDaNota reads a code, an absent element an empty text: a table with a row of the
    // empty code (`VALUE "" read`) gives that value for an element missing or empty (a city's default when it
    // says nothing); an empty text the table does not read keeps the member, any other text it does not read
    // told (codigoDesconhecido).
    template <class E> Ganchos& tabelaDaNota(const char* ANome, const TabelaCodigos& ATabela);

    const Condicao* condicaoDe(const char* ANome) const;
    const Conversao* conversaoDe(const char* ANome) const;
    const Grupo* grupoDe(const char* ANome) const;
    const Valor* valorDe(const char* ANome) const;

    // The occurrence count a field is written with (`occurs NAME`): 1 required, 0 optional, -1 left out.
    using Ocorrencias = std::function<int(const Contexto&)>;
    Ganchos& ocorrencias(const char* ANome, Ocorrencias o);
    const Ocorrencias* ocorrenciasDe(const char* ANome) const;

private:
    std::map<std::string, Ocorrencias> FOcorrencias;
    std::map<std::string, Condicao> FCondicoes;
    std::map<std::string, Conversao> FConversoes;
    std::map<std::string, Grupo> FGrupos;
    std::map<std::string, Valor> FValores;
    std::map<std::string, TextoEscrito> FTextos;
};

// Raises, naming the table, when ATabela is not one of ATipo.
void tabelaDoTipo(const TabelaCodigos& ATabela, const std::type_info& ATipo);

// A code read from APai's field ACampo through ADeTexto, strictly: an absent element keeps AAtual; in a
// document the city issued (emitida) an element with no text keeps it too and a code the table does not
// know is told by codigoDesconhecido (alert, AAtual kept, the note stored as the city wrote it); in an RPS or
// any other document read back, a code it does not know or an element with no text is refused.
int codigoLido(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
               const std::function<int(bool&, const QString&)>& ADeTexto, int AAtual);

template <class E>
Ganchos& Ganchos::codigos(const char* ANome, QString (IRUVeNFSeXProvider::*AParaTexto)(E),
                          E (IRUVeNFSeXProvider::*ADeTexto)(bool&, const QString&)) {
    return conversao(ANome, Escrita([AParaTexto](const Contexto& c, const Ref& r) {
                         return (c.provedor.*AParaTexto)(r.como<E>());
                     }),
                     [ADeTexto](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo,
                                const Ref& r) {
                         IRUVeNFSeXProvider& p = c.provedor;
                         E& v = r.como<E>();
                         v = E(codigoLido(
                             c, pai, campo,
                             [&p, ADeTexto](bool& ok, const QString& t) { return int((p.*ADeTexto)(ok, t)); },
                             int(v)));
                     });
}

// The text of APai's field ACampo, empty when absent.
QString textoLido(const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo);

template <class E>
Ganchos& Ganchos::codigos(const char* ANome, QString (*AParaTexto)(E), E (*ADeTexto)(bool&, const QString&),
                          bool ASeDado) {
    return conversao(
        ANome, Escrita([AParaTexto](const Contexto&, const Ref& r) { return AParaTexto(r.como<E>()); }),
        [ADeTexto, ASeDado](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo,
                            const Ref& r) {
            E& v = r.como<E>();
            if (ASeDado && textoLido(pai, campo).isEmpty())
                return;
            v = E(codigoLido(
                c, pai, campo, [ADeTexto](bool& ok, const QString& t) { return int(ADeTexto(ok, t)); },
                int(v)));
        });
}

template <class E> Ganchos& Ganchos::tabela(const char* ANome, const TabelaCodigos& ATabela) {
    tabelaDoTipo(ATabela, typeid(E));
    const TabelaCodigos* t = &ATabela;
    return conversao(
        ANome, Escrita([t](const Contexto&, const Ref& r) { return t->texto(r.como<E>()); }),
        [t](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo, const Ref& r) {
            E& v = r.como<E>();
            v = E(codigoLido(
                c, pai, campo, [t](bool& ok, const QString& s) { return t->valor(ok, s); }, int(v)));
        });
}

// Whether the document read is one the city issued: its note or the note's mirror (by the reader's kind; a
// layout whose notes and RPS share one document tells the kind by what only the city writes).
bool emitida(const Contexto& c);

// A code the document's table does not know, ATexto read from AElemento: in a document the city issued
// (emitida) an alert naming element and value (the note keeps the member, its stored document the text as
// the city wrote it); in an RPS or any other document the program reads back, noted and so refused with the
// other failures at the end of the reading.
void codigoDesconhecido(const Contexto& c, const QString& AElemento, const QString& ATexto);

// A code of APai's field ACampo (an absent element read as an empty text) through ADeTexto (ok false for a
// code it does not know) into AMembro (its ordinal in codigoDaNotaOrdinal): a known code is the member's
// value, an empty text it does not know keeps the member, any other text goes to codigoDesconhecido (the
// member kept).
void codigoDaNotaOrdinal(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                         int& AMembro, const std::function<int(bool&, const QString&)>& ADeTexto);
template <class E, class F>
void codigoDaNota(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo, E& AMembro,
                  F ADeTexto) {
    int v = int(AMembro);
    codigoDaNotaOrdinal(c, APai, ACampo, v,
                        [&ADeTexto](bool& ok, const QString& t) { return int(ADeTexto(ok, t)); });
    AMembro = E(v);
}

template <class E>
Ganchos& Ganchos::codigosDaNota(const char* ANome, QString (IRUVeNFSeXProvider::*AParaTexto)(E),
                                E (IRUVeNFSeXProvider::*ADeTexto)(bool&, const QString&)) {
    return conversao(ANome, Escrita([AParaTexto](const Contexto& c, const Ref& r) {
                         return (c.provedor.*AParaTexto)(r.como<E>());
                     }),
                     [ADeTexto](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo,
                                const Ref& r) {
                         IRUVeNFSeXProvider& p = c.provedor;
                         codigoDaNota(c, pai, campo, r.como<E>(), [&p, ADeTexto](bool& ok, const QString& t) {
                             return (p.*ADeTexto)(ok, t);
                         });
                     });
}

template <class E>
Ganchos& Ganchos::codigosDaNota(const char* ANome, QString (*AParaTexto)(E),
                                E (*ADeTexto)(bool&, const QString&)) {
    return conversao(ANome,
                     Escrita([AParaTexto](const Contexto&, const Ref& r) { return AParaTexto(r.como<E>()); }),
                     [ADeTexto](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo,
                                const Ref& r) { codigoDaNota(c, pai, campo, r.como<E>(), ADeTexto); });
}

template <class E> Ganchos& Ganchos::codigoEscrito(const char* ANome, QString (*AParaTexto)(E)) {
    return conversao(ANome,
                     Escrita([AParaTexto](const Contexto&, const Ref& r) { return AParaTexto(r.como<E>()); }),
                     [](const Contexto&, const TRUVeXmlNode*, const talvex::dfe::Campo&, const Ref&) {});
}

template <class E>
Ganchos& Ganchos::codigoEscrito(const char* ANome, QString (IRUVeNFSeXProvider::*AParaTexto)(E)) {
    return conversao(ANome, Escrita([AParaTexto](const Contexto& c, const Ref& r) {
                         return (c.provedor.*AParaTexto)(r.como<E>());
                     }),
                     [](const Contexto&, const TRUVeXmlNode*, const talvex::dfe::Campo&, const Ref&) {});
}

// A value's code by its row, refused when no row writes it.
QString codigoExato(const TabelaCodigos& ATabela, int AValor, const talvex::dfe::Campo& ACampo);

template <class E> Ganchos& Ganchos::tabelaExata(const char* ANome, const TabelaCodigos& ATabela) {
    tabela<E>(ANome, ATabela);
    const TabelaCodigos* t = &ATabela;
    return conversao(ANome,
                     EscritaDoCampo([t](const Contexto&, const talvex::dfe::Campo& campo, const Ref& r) {
                         return codigoExato(*t, int(r.como<E>()), campo);
                     }),
                     conversaoDe(ANome)->ler);
}

// A code of APai's field ACampo read through ATabela, tolerantly: an absent element keeps AAtual; a code of
// the table (read as the table reads it) is its value; any other text, the empty one included, keeps AAtual
// and is the reader's alert (in a note and in an RPS alike) naming the table's codes and what AOQue (what
// the code is of: "o RPS") kept, "'X' não é N (normal) nem C (cancelado); o RPS ficou normal" (a value the
// table does not describe as its first row).
int codigoTolerado(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                   const TabelaCodigos& ATabela, int AAtual, const char* AOQue);

template <class E>
Ganchos& Ganchos::tabelaTolerante(const char* ANome, const TabelaCodigos& ATabela, const char* AOQue) {
    tabelaDoTipo(ATabela, typeid(E));
    const TabelaCodigos* t = &ATabela;
    return conversao(ANome, Escrita([t](const Contexto&, const Ref& r) { return t->texto(r.como<E>()); }),
                     [t, AOQue](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo,
                                const Ref& r) {
                         E& v = r.como<E>();
                         v = E(codigoTolerado(c, pai, campo, *t, int(v), AOQue));
                     });
}

template <class E> Ganchos& Ganchos::tabelaDaNota(const char* ANome, const TabelaCodigos& ATabela) {
    tabelaDoTipo(ATabela, typeid(E));
    const TabelaCodigos* t = &ATabela;
    return conversao(
        ANome, Escrita([t](const Contexto&, const Ref& r) { return t->texto(r.como<E>()); }),
        [t](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo, const Ref& r) {
            codigoDaNota(c, pai, campo, r.como<E>(),
                         [t](bool& ok, const QString& s) { return t->lido<E>(ok, s); });
        });
}

template <class E>
Ganchos& Ganchos::par(const char* ANome, E AValor, const char* ACodigo, E AOutro, const char* AOutroCodigo) {
    return conversao(
        ANome, Escrita([=](const Contexto&, const Ref& r) {
            return QString::fromUtf8(r.como<E>() == AValor ? ACodigo : AOutroCodigo);
        }),
        [=](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo, const Ref& r) {
            codigoDaNota(c, pai, campo, r.como<E>(), [=](bool& ok, const QString& t) {
                ok = t == QLatin1String(ACodigo) || t == QLatin1String(AOutroCodigo);
                return t == QLatin1String(ACodigo) ? AValor : AOutro;
            });
        });
}

// Whether APai holds the field's element, empty or not.
bool elementoPresente(const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo);

template <class E> Ganchos& Ganchos::presenca(const char* ANome, E APresente, E AAusente) {
    return conversao(
        ANome, Escrita(),
        [=](const Contexto&, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo, const Ref& r) {
            r.como<E>() = elementoPresente(pai, campo) ? APresente : AAusente;
        });
}

// The conversions every provider shares, each through the provider's own table (...ToStr / StrTo...):
// "digitos" (only the digits written, the text read), "simNao", "tipoRps", "regimeEspecial",
// "exigibilidade", "responsavelRetencao", "situacaoTributaria" and "statusRps"; "semQuebras" (a free text
// written as it is, read without the city's line breaks), "quebras" (written with the writer's line breaks,
// read without them), "linhasDaCidade" / "quebrasDaCidade" (a free text's line breaks, and for the second the
// writer's line-break mark too, written as the city's mark; read without the city's marks), "presente" (a
// text read only when its element is present: absent, the member keeps what it held), "itemServico" (the
// service item's digits written, read completed), "semAmp" (written as it is, read with "&amp;" undone: a
// link the city escapes twice), "digitosPresentes" (the digits written; read as "presente"); and the shared
// field hook "dataEmissaoRps" (the note's emission written; read as the RPS's date, and as the emission of an
// RPS); "dataBrasileira" / "dataBrasileiraIso" (a date written dd/mm/yyyy, read as dataBrasileiraLida reads
// it); and the condition "lido" (a node never written, read when present: what only the city's document
// carries); the conversion "escrito" (the member written by its type, never read: the converse of "lido").
// The conversion "comSinal": a whole number member written as its number and read strictly with an optional
// minus sign (a city's negative codes). "retencaoPisCofins": the national code of the PIS/COFINS
// withholding, read strictly, an element without a text keeping the member.
// The field hook "issRetido": the note's retention written by the provider's table, read as the reader
// reads a retention code (atribuirIssRetido); "posicao": the element's place in its list from 1, written,
// never read. The conversion "instante": a date-time written by its type, read as instanteLido reads it.
// The field hooks "chaveAcesso" and "senha" (the writer's access key and password) are written and not
// read.
// The field hooks "totalDerivado" and "retencoesDerivadas", only read: the note's total and its federal
// retentions derived from the amounts read before them (totaisDerivados's two halves), when their group is.
// "liquidoDerivado" and "baseDerivada", likewise only read: the net value (the services less the federal
// retentions, the deductions, both discounts and the ISS withheld) and the tax base (the services less the
// deductions and the unconditional discount).
// The field hooks "cidadeDoPrestador" and "cidadeDoTomador", only read: the party's city name, and its state
// when none was read, completed from the city code read before them (TNFSeRClass::CompletarCidade).
// The conversion "sePresente" is the walk's own: the member written and read by its type, read only when its
// element is present (a member two rows hold, each in another form of the document).
// The conversion "aliquotaDoEscritor": an amount member (a rate) written in the writer's format of rates
// (FormatoAliq, the row's size) as its AjustarAliquota makes it (DivAliq100), read by its row's kind.
// The field hook "cancelada", only read, on the element of a note's cancellation date: the cancellation
// succeeded when the element holds a text, the note then cancelled; without one, it did not (the note's
// situation left as read). Rows after it read the date and the reason `readif NfseCancelamento.Sucesso`.
// The conversion "aliquotaNoFormato": the same format of rates, the rate written as the note holds it (no
// percentage made of a fraction, never divided by 100).
// The conversion "fracaoDeUm": a rate written as the fraction of one (the percentage over 100) by its row's
// kind, read back as a percentage. "zeroNenhum": a number of a text member the city writes as zero for none,
// written as its whole number (a text that is none alerted as invalid by the writer, and written as zero),
// read with zero as none.
// The conversion "seDado": a text written as it is and read only when its element holds one (absent or
// empty, the member keeps what a row before it read: a second element that overrides the first when given).
// "somado": an amount written by its type and read strictly as a part, added to what the rows before it read
// (absent or empty, nothing added): a value the city gives split over several elements.
// The conversion "comTexto": a text member written as it is, read only when its element holds a text (absent
// or empty, the member kept): rows of one member, read in turn, each over what the earlier gave.
// The conversion "simSeAcimaDeZero", only read: a yes/no flag of an amount the city gives in its place (a
// withheld tax's value for "withheld"), yes when it is above zero; the element absent, the flag kept.
// The conversion "digitado": a free text written as typed (accents and blanks kept, its line breaks the
// writer's, each written as the city's mark: the writer's options changed for that element alone), read
// without the city's line breaks.
// The conversion "itemNoFormato": the service item written in the writer's format of the list
// (AjustarCodigoItemServico by FormatoItemListaServico), read as the city gives it.
// The conversion "apendado": a text written as it is, read appended to what the rows before it read (a value
// the city splits over elements, an area code and its number).
// The conversion "apendadoComBranco": a text written as it is, read after what the rows before it read with a
// blank between them, the blanks around the whole off (a street's kind in an element before its name's).
// The field hook "totalDoItem", only read inside the repeat over the service items after the line's amounts:
// the line's total, its unit value times its quantity; "descricaoDoItem", only read after the note's service
// item: its description looked up (TNFSeRClass::BuscarDescricaoServico). The conversion
// "municipioCompletado": a city's IBGE code written as its digits, read with the zeros a city drops inside it
// put back (fewer than seven digits: the state's two and the rest made five); a code that is no number kept
// as it came and told (desconhecido).
// The conversion "siglaPais": a country (a whole-number member) written as its two-letter ISO code, read back
// by it (blanks aside); an empty element keeps the member, a code the table does not know is told
// (codigoDesconhecido: an alert in a note the city issued, a failure in an RPS).
// The field hook "situacaoPeloCodigo", only read after the note's situation code: -8 a normal note, -2 a
// cancelled one, any other code leaving the situation as it was.
// The conversion "semQuebrasSeDado": a free text written as it is, read without the city's line breaks only
// when its element holds a text (absent or empty, the member keeps what a row before it read).
const Ganchos& conversoesComuns();

// What a hook reads and writes with: the reader's strict readings (a bad text noted with its element, the
// member keeping AAtual) and free-text line breaks, the writer's line breaks.
DecimalExato decimalLido(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                         const DecimalExato& AAtual);
int inteiroLido(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo, int AAtual);
QDateTime dataLida(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                   const QDateTime& AAtual);
// A date dd/mm/yyyy, with a time or not, in the city's zone (AIsoTambem: an ISO date-time too); another text
// noted, AAtual kept; an empty one keeps AAtual.
QDateTime dataBrasileiraLida(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                             const QDateTime& AAtual, bool AIsoTambem = false);
QString semQuebras(const Contexto& c, const QString& ATexto);
QString comQuebras(const Contexto& c, const QString& ATexto);
// A failure of the reading noted with its element (raised with the others at the end of the reading).
void anotar(const Contexto& c, const QString& AElemento, const QString& AMensagem);

template <class E, class T>
Ganchos& Ganchos::tentado(const char* ANome, QString (*AParaTexto)(E), T ATentar) {
    return conversao(
        ANome, Escrita([AParaTexto](const Contexto&, const Ref& r) { return AParaTexto(r.como<E>()); }),
        [ATentar](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo, const Ref& r) {
            const QString t = textoLido(pai, campo);
            if (!t.isEmpty() && !ATentar(t, r.como<E>()))
                codigoDesconhecido(c, campo.tagTexto(), t);
        });
}

// The retention code read as the reader reads it (an unknown one noted, the note left as it was).
void atribuirIssRetido(const Contexto& c, const QString& ACodigo);
// A date-time of APai's field ACampo in the ISO forms, in the city's zone when it carries no offset; a text
// that is none noted with its element. AAtual when it is not read or the element is absent.
QDateTime instanteLido(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                       const QDateTime& AAtual);
// A day or an instant of APai's field ACampo in the ISO forms: "yyyy-MM-dd" the day at midnight in the city's
// zone, a date and time (an offset or "Z" kept) in the city's zone when it carries none; absent or empty, no
// date; any other text noted with its element (no date). The shared conversion "diaOuInstante" reads it (the
// member written by its type; a provider pairs the reading with its own writing).
QDateTime diaOuInstanteLido(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo);
// The same of a text (an answer's value, ACampo naming it): a text that is none raises EConvertError.
QDateTime diaOuInstanteDe(const QString& ATexto, const QString& ACampo, const QTimeZone& AZona);
// What a note read derives from its amounts: the federal retentions (the five withheld taxes) and the note's
// total (the services less both discounts).
void totaisDerivados(TValores& AValores);
// The reading of a date "dd/mm/yyyy" in its field with the time of the field AHora beside it (when given and
// it holds digits), in the city's zone, into the member m names: a date without digits leaves the member
// without one; a text that is no date is noted, the member then kept when AManter, else left without one.
using MembroData = std::function<QDateTime&(const Contexto&)>;
Ganchos::ValorLido dataComHora(MembroData m, const talvex::dfe::Campo* AHora, bool AManter = false);

// The reading of an address's city, a field hook only read (`when lido`) after the address's fields: an
// address read without its city's name gets it from its IBGE code, and its state where it has none
// (TNFSeRClass::CompletarCidade; a code that is no number, or a city the table does not know, leaves
// them as they are); with ASubstituir, a name read is replaced by the code's.
using MembroEndereco = std::function<TEndereco&(const Contexto&)>;
Ganchos::ValorLido cidadeDoCodigo(MembroEndereco m, bool ASubstituir = false);

// The TOM code (the federal revenue's city code) of an IBGE code; empty for a text that is no number or a
// city without one. The shared conversion "tom" writes it, and reads a TOM code back as its IBGE code.
QString tomDoIbge(const QString& AIbge);
// The IBGE code of the TOM code ATom read from the element AElemento: empty for an empty one; a code that is
// no TOM code noted (and empty).
QString ibgeDoTom(const Contexto& c, const QString& ATom, const QString& AElemento);

// The tree written under the writer's document (the layout's root, built from AGanchos' names); raises
// ERUVeNFSeException naming the file's line for a name nobody provides.
std::unique_ptr<TRUVeXmlNode> escrever(TNFSeWClass& AEscritor, const Leiaute& ALeiaute, TNFSe& ANota,
                                       const Ganchos& AGanchos);
// The root's nodes written straight into APai, a group the writer's family already wrote (a city's elements
// after the family's ones): the root's element itself is not written, nor named by their alerts (those of
// elements written after that group). Raises as escrever does.
void escreverEm(TNFSeWClass& AEscritor, const Leiaute& ALeiaute, TNFSe& ANota, const Ganchos& AGanchos,
                TRUVeXmlNode& APai);
// The tree written as JSON into ADestino (the root's nodes its members): a group an object of its element's
// name, a repeated group an array of objects, a field its row's tag holding its value (a text row a string,
// a number row a number; an empty text on a number row null); `when` leaves a member out. A field's hook is
// an `escritoTexto`; a group's hook or numbered slots raise ERUVeNFSeException naming the file's line.
void escreverJson(TNFSeWClass& AEscritor, const Leiaute& ALeiaute, TNFSe& ANota, const Ganchos& AGanchos,
                  TRUVeJSONObject& ADestino);
// A tcBool row written as JSON takes the text true or false (of its conversion, hook or constant) and
// writes that JSON value; any other text raises ERUVeNFSeException naming the file's line. The shared
// conversion "booleano" gives it from a TnfseSimNao member and reads it back strictly.
// A value the reading does not know (a code, a flag): in a note the city issued an alert of the reader,
// the member kept; in an RPS a failure noted with its element.
void desconhecido(const Contexto& c, const QString& AElemento, const QString& AMensagem);
// The writer made ready (iniciarEscrita) and the text of the tree written as JSON (escreverJson into a new
// object; AEmLista: that object as the one element of an array).
QString textoJson(TNFSeWClass& AEscritor, const Leiaute& ALeiaute, TNFSe& ANota, const Ganchos& AGanchos,
                  bool AEmLista = false);
// A writer made ready for a document: its settings first, no alert and an empty document.
void iniciarEscrita(TNFSeWClass& AEscritor);
// The writer's whole document as the tree writes it, the writer made ready before; true.
bool gerar(TNFSeWClass& AEscritor, const Leiaute& ALeiaute, TNFSe& ANota, const Ganchos& AGanchos);
// The tree read from ARaiz (the layout's root element, whatever its name) into ANota. Amounts, whole numbers
// and dates go through the reader's strict readings (a bad text noted with its element); codes through the
// conversions.
void ler(TNFSeRClass& ALeitor, const TRUVeXmlNode* ARaiz, const Leiaute& ALeiaute, TNFSe& ANota,
         const Ganchos& AGanchos);
// Each name the tree uses that AGanchos (and the shared conversions) do not provide, as "file:line: name".
QStringList nomesSemDono(const Leiaute& ALeiaute, const Ganchos& AGanchos);

// A reading done only when the row's element is present in APai (absent, the member keeps what it held, the
// hook does nothing): a conversion's reading or a field hook's, for what another form of the document leaves
// out.
Ganchos::Leitura lidaSePresente(Ganchos::Leitura ALeitura);
Ganchos::ValorLido lidoSePresente(Ganchos::ValorLido ALido);
// A conversion's reading of a text member as AConverter makes the element's text (an absent element an empty
// text); ASeDado: an element without a text keeps the member. What a provider reads as a function of the text
// alone (upper case, a code of another numbering, without the city's line breaks).
using TextoConvertido = std::function<QString(const Contexto&, const QString&)>;
Ganchos::Leitura textoLidoPor(TextoConvertido AConverter, bool ASeDado = false);
// A date given by its day, month and year in three elements of APai, read into the member m names as the day
// at midnight in the city's zone: three empty elements leave the member as it was; any other text that is
// no date (a part that is no number, a day the month does not have) is noted with the day's element, the
// member kept.
Ganchos::ValorLido dataEmPartes(MembroData m, const talvex::dfe::Campo& ADia, const talvex::dfe::Campo& AMes,
                                const talvex::dfe::Campo& AAno);
// A date "dd/mm/yyyy" in its field with the time of the field AHora beside it (when that has a text), in the
// city's zone, into the member m names, strictly: an empty date leaves the member without one; any other text
// that is no date and time (letters in either) is noted with the date's element, the member without one.
Ganchos::ValorLido dataEHoraEstrita(MembroData m, const talvex::dfe::Campo& AHora);
// A month given by its month (the row's element) and its year (AAno) as whole numbers, read into the member m
// names as its first day at midnight in the city's zone: either absent or zero leaves the member as it was; a
// text that is no number is noted with its element, a month the year does not have with the month's, the
// member kept.
Ganchos::ValorLido mesEAno(MembroData m, const talvex::dfe::Campo& AAno);

// A code the city gives in a fixed width (its service item of four characters, its activity of nine): the
// reading of its field without the blanks around it, its first ALargura characters, a shorter one filled
// with zeros on the left (an absent or empty element all zeros); ASeDado: an element without a text, blanks
// aside, keeps the member. Written as its digits by the shared "digitos".
Ganchos::Leitura lidaNaLargura(int ALargura, bool ASeDado = false);

// A member one code of the city marks (a cancelled note's "C"), a conversion: written as ACodigo (the row's
// `when` says when it stands); read, an element holding ACodigo, blanks aside, sets AValor, and any other
// text or none keeps the member (the code beside it said the rest).
template <class E> Ganchos& marca(Ganchos& AGanchos, const char* ANome, const char* ACodigo, E AValor) {
    return AGanchos.conversao(ANome, Ganchos::Escrita([ACodigo](const Contexto&, const Ref&) {
                                  return QString::fromUtf8(ACodigo);
                              }),
                              [ACodigo, AValor](const Contexto&, const TRUVeXmlNode* pai,
                                                const talvex::dfe::Campo& campo, const Ref& r) {
                                  if (textoLido(pai, campo).trimmed() == QLatin1String(ACodigo))
                                      r.como<E>() = AValor;
                              });
}

// A field hook only read, on the row of a service item's code inside the repeated group of the items after
// that code is read: the item's description of the list (TNFSeRClass::BuscarDescricaoServico of the code).
Ganchos::ValorLido descricaoDoItemLida();

// The value of the row of ATabela whose code is ATexto exactly as the row gives it (letter case kept, blanks
// around it aside), among the rows read; ok false, and -1, for a text no such row has.
int codigoLiteral(const TabelaCodigos& ATabela, bool& AOk, const QString& ATexto);

// A code of one of the file's own tables (`codes`, of the member's enumeration E) read exactly as a row
// writes it (codigoLiteral: a city that writes its code in one case only) as codigoDaNota weighs it: an
// absent element is an empty text, a code of a row its value, an empty text no row reads keeps the member,
// any other text told (codigoDesconhecido, the member kept). Written by its row.
template <class E>
Ganchos& tabelaLiteral(Ganchos& AGanchos, const char* ANome, const TabelaCodigos& ATabela) {
    tabelaDoTipo(ATabela, typeid(E));
    const TabelaCodigos* t = &ATabela;
    return AGanchos.conversao(
        ANome, Ganchos::Escrita([t](const Contexto&, const Ref& r) { return t->texto(r.como<E>()); }),
        [t](const Contexto& c, const TRUVeXmlNode* pai, const talvex::dfe::Campo& campo, const Ref& r) {
            codigoDaNota(c, pai, campo, r.como<E>(),
                         [t](bool& ok, const QString& s) { return E(codigoLiteral(*t, ok, s)); });
        });
}

// A field hook only read, after the taker's kind and both parties' cities: a taker read as a company is of
// the provider's city (tpPJdoMunicipio) when its city code is the provider's, else from outside it
// (tpPJforaMunicipio); any other kind as read.
Ganchos::ValorLido empresaDoMunicipioLida();

// The reading of a party's document at the width its kind gives: the digits of its field's text, filled with
// zeros on the left or cut to the width of the first of ALarguras whose text the field AChave beside it holds
// (exactly, blanks aside; an absent element an empty text); a kind none of them gives, the digits as they
// are.
Ganchos::Leitura digitosNaLarguraDoTipo(const talvex::dfe::Campo& AChave,
                                        std::initializer_list<std::pair<const char*, int>> ALarguras);

// Whether any of the fields ACampos of APai holds a text (blanks aside; a null APai holds none): a document
// told the city's by what only the city writes in it (its number, its verification code).
bool algumComTexto(const TRUVeXmlNode* APai, std::initializer_list<const talvex::dfe::Campo*> ACampos);

// A date dd/mm/yyyy (with a time when it has one) in the city's zone, for a city that writes a blank mask
// for none (AMascara, "/  /": the date's marks without its digits): an empty text or the mask is no date;
// any other text that is no date is noted with its element, and no date either.
QDateTime dataComMascaraLida(const Contexto& c, const TRUVeXmlNode* APai, const talvex::dfe::Campo& ACampo,
                             const char* AMascara);

// The reading of a day in the row's field and its time in the field AHora beside it, on the workstation's
// clock (the city gives no zone), into the member m names: the day's text (its first diaAte characters when
// diaAte is not negative) read by the first of dias that reads it, the time's (blanks aside) by the first of
// horas; no time is midnight. An empty day leaves the members as they were; one that is no day is noted with
// its element, the members kept. A time none of horas reads is midnight, noted with its element, or with
// horaAlerta told as desconhecido tells (an alert in a note the city issued). dia, when given, takes the day
// at midnight too (a note whose competence is its day of emission).
struct DiaEHora {
    QStringList dias;
    QStringList horas;
    int diaAte = -1;
    bool horaAlerta = false;
    MembroData dia;
};
Ganchos::ValorLido diaEHoraLocal(MembroData m, const talvex::dfe::Campo& AHora, DiaEHora AOpcoes);

} // namespace leiaute
} // namespace talvex::nfse
