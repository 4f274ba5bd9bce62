#pragma once

// An own-layout text file as data: the fields of a fixed-width record (a provider's .registros file) bound
// to members of the note, as a layout's rows are (`= PATH [| CONV] [when COND]` or `hook NAME`, written by
// scripts/gen-cnab-layouts as a Registro beside the record's position table), and the one writer and the
// one reader that walk them. A member is written by its type: a text as it is, an amount at the field's
// decimals rounded half away from zero, a whole number as a count, a date-time as its date; read back the
// same way (a text without the blanks around it, an empty date none). What a provider does otherwise it
// registers by name in Ganchos; a name nobody provides stops the writing and the reading, naming it and the
// line of the file. Shared conversions (found when the provider registers none of that name): "aparado" (a
// text written without the blanks around it) and "aaaammdd" (a date-time written as its date yyyymmdd,
// nothing without one; read back strictly, a text that is no such date refused naming the line).

#include "fiscal/nfse/leiaute_proprio.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <string>

namespace talvex::base {
struct CnabRecordLayout;
class CnabRecordWriter;
class CnabRecordReader;
} // namespace talvex::base

namespace talvex::nfse {

class IRUVeNFSeXProvider;
class TNFSe;
class TNFSeWClass;
class TNFSeRClass;

namespace registro {

using leiaute::Ref;

struct Campo {
    const char* id;                    // the field of the record
    Ref (*membro)(TNFSe&, void* item); // the member bound; null for a hook
    const char* gancho;                // the hook that writes and reads the field
    const char* conversao;             // the member's conversion, both ways
    const char* condicao;              // written only when it holds (read whatever it is)
    int linha;                         // the line of the file
    bool tambem = false;               // a second member of the field before it (`also`): read, not written
    bool (*quando)(TNFSe&, void* item) = nullptr; // written only when this holds over members of the note
    // A text written instead of a member (`= "TEXT"`), and the one written when the condition does not hold
    // (`else "TEXT"`); never read.
    const char* texto = nullptr;
    const char* senao = nullptr;
};

struct Registro {
    const char* nome;
    const char* origem; // the .registros file
    const talvex::base::CnabRecordLayout& (*layout)();
    const Campo* campos;
    int quantidade;
    // In a sequence (Registros), the record is written only when the provider's condition of that name, or
    // the condition over members of the note, holds (none: always).
    const char* condicao = nullptr;
    bool (*quando)(TNFSe&, void* item) = nullptr;
    // The note's list whose element the record stands for (`each`), null for the note.
    const char* lista = nullptr;
};

// Records of one file in order (`records NAME [by FIELD] ...`, `ligados::NAME`): written one after the
// other, each whose condition holds; with a key field, a line is read by the record whose constant of that
// field (codigos, in the records' order) its text holds.
struct Registros {
    const char* nome;
    const char* origem;
    const Registro* const* registros;
    int quantidade;
    const char* chave = nullptr;
    const char* const* codigos = nullptr;
    int linha = 0;
};

class Ganchos;

// What a hook sees: the layout's context (the note, the element of the list the record stands for or null,
// the provider, the writer or the reader at work), the record's name, the hooks, and the line's number in
// the file (reading) or the record's key (writing: the RPS, for the messages).
struct Contexto : leiaute::Contexto {
    const char* registro;
    const Ganchos& ganchos;
    int linha = 0;
    QString chave{};
};

class Ganchos {
public:
    using Condicao = std::function<bool(const Contexto&)>;
    // A conversion: the text written from the member, and the member read from the field's text (without
    // the blanks around it).
    using Escrita = std::function<QString(const Contexto&, const Ref&)>;
    using Leitura = std::function<void(const Contexto&, const QString&, const Ref&)>;
    // A field written by the hook (the writer and the field's id) and read from the record.
    using ValorEscrito =
        std::function<void(const Contexto&, talvex::base::CnabRecordWriter&, const char* AId)>;
    using ValorLido =
        std::function<void(const Contexto&, const talvex::base::CnabRecordReader&, const char* AId)>;
    // Each text before it takes its field: a text the file cannot hold raises, naming the record and field.
    using Conferencia =
        std::function<void(const Contexto&, const char* ARegistro, const char* AId, const QString& AValor)>;

    struct Conversao {
        Escrita escrever;
        Leitura ler;
    };
    struct Valor {
        ValorEscrito escrever;
        ValorLido ler;
    };

    Ganchos& condicao(const char* ANome, Condicao c);
    // A conversion without its reading (empty) leaves the member as it was.
    Ganchos& conversao(const char* ANome, Escrita e, Leitura l = {});
    Ganchos& valor(const char* ANome, ValorEscrito e, ValorLido l = {});
    // A field written as the text a function gives (checked as every text), never read.
    Ganchos& texto(const char* ANome, std::function<QString(const Contexto&)> t);
    Ganchos& conferencia(Conferencia c);
    // A line whose key field holds a code no record of its sequence has (ACampo names the field and its
    // positions): none read. Without it, such a line raises ECampoPosicionalInvalido.
    using Desconhecido = std::function<void(const Contexto&, const QString& ACampo, const QString& ACodigo)>;
    Ganchos& desconhecido(Desconhecido d);
    const Desconhecido& desconhecido() const { return FDesconhecido; }
    // A code written through one of the family's functions (...ToStr), not read; AZeroVazio: the
    // enumeration's zero (no value) is written empty.
    template <class E> Ganchos& codigo(const char* ANome, QString (*AParaTexto)(E), bool AZeroVazio = false) {
        return conversao(ANome, [AParaTexto, AZeroVazio](const Contexto&, const Ref& r) {
            const E v = r.como<E>();
            return AZeroVazio && v == E(0) ? QString() : AParaTexto(v);
        });
    }

    const Condicao* condicaoDe(const char* ANome) const;
    const Conversao* conversaoDe(const char* ANome) const;
    const Valor* valorDe(const char* ANome) const;
    const Conferencia& conferir() const { return FConferir; }

private:
    template <class M, class V> Ganchos& guardar(M& AMapa, const char* ANome, V AValor) {
        AMapa[ANome] = std::move(AValor);
        return *this;
    }
    std::map<std::string, Condicao> FCondicoes;
    std::map<std::string, Conversao> FConversoes;
    std::map<std::string, Valor> FValores;
    Conferencia FConferir;
    Desconhecido FDesconhecido;
};

// A text into the field AId, checked first by the hooks' conferencia.
void texto(const Contexto& c, talvex::base::CnabRecordWriter& w, const char* AId, const QString& AValor);

// The record written from the note by AEscritor (its provider AProvedor; the element AItem of a list, for
// a record per element); AChave names the record in the messages.
QString escrever(const Registro& ARegistro, TNFSeWClass& AEscritor, IRUVeNFSeXProvider& AProvedor,
                 TNFSe& ANota, const Ganchos& AGanchos, const QString& AChave = QString(),
                 void* AItem = nullptr);
// The record's line (the file's line ANumero) read into the note; a line longer than the record is read up
// to the record's length.
void ler(const Registro& ARegistro, TNFSeRClass& ALeitor, IRUVeNFSeXProvider& AProvedor,
         const QString& ALinha, int ANumero, TNFSe& ANota, const Ganchos& AGanchos, void* AItem = nullptr);
// The lines of the records of ASequencia whose condition holds, in order, as escrever writes each (the
// record's own condition is weighed here, not by escrever above).
QStringList escrever(const Registros& ASequencia, TNFSeWClass& AEscritor, IRUVeNFSeXProvider& AProvedor,
                     TNFSe& ANota, const Ganchos& AGanchos, const QString& AChave = QString(),
                     void* AItem = nullptr);
// The line read by the record of ASequencia (one with a key field) whose code its key field holds; that
// record, or null for a code none has (AGanchos' desconhecido then told). A record of a list's element
// refuses a line read without the element (AItem null), naming the line.
const Registro* ler(const Registros& ASequencia, TNFSeRClass& ALeitor, IRUVeNFSeXProvider& AProvedor,
                    const QString& ALinha, int ANumero, TNFSe& ANota, const Ganchos& AGanchos,
                    void* AItem = nullptr);
// Each name the record uses that AGanchos does not provide, as "file:line: name".
QStringList nomesSemDono(const Registro& ARegistro, const Ganchos& AGanchos);

} // namespace registro
} // namespace talvex::nfse
