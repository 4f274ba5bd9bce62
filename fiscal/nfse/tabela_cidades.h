#pragma once

// The NFS-e city table: IBGE code -> provider, layout version, options and endpoints, and the endpoints each
// provider shares with its cities. Read by its own INI rules, which differ from a settings file's: no quotes
// are stripped, "#" starts no comment, a line without "=" is a key without value, and a repeated section is
// ignored with its lines.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QTimeZone>
#include <functional>
#include <memory>
#include <vector>

class TConfiguracoes;

namespace talvex::nfse {

// A copy shares the parsed table with its original (the table is never changed in place).
class TabelaCidades {
public:
    // Replaces the contents with the table the text holds.
    void Carregar(const QString& Texto);
    // Replaces the contents with the table the lines hold (the settings' WebServices.Params). Lines equal to
    // those of an earlier call in this process give the table parsed then: the component, its settings and
    // the provider's configuration share one parse, and choosing another city costs none.
    void CarregarLinhas(const QStringList& Linhas);
    void Clear();
    // How many tables this process has parsed so far.
    static int Leituras();

    // Section and key are matched without regard to case; a missing one gives the default.
    QString ReadString(const QString& Section, const QString& Ident,
                       const QString& Default = QString()) const;
    bool SectionExists(const QString& Section) const;
    bool ValueExists(const QString& Section, const QString& Ident) const;
    QStringList ReadSections() const;
    QStringList ReadSection(const QString& Section) const;

private:
    struct Secao {
        QString nome;
        QStringList chaves;
        QStringList valores;
        QHash<QString, int> indice; // lower-cased key -> first line with it
    };
    struct Dados {
        std::vector<Secao> secoes;
        QHash<QString, int> indice; // lower-cased section name -> its place
    };
    const Secao* secao(const QString& nome) const;
    static std::shared_ptr<const Dados> ler(const QString& Texto);

    std::shared_ptr<const Dados> m_dados;
};

// The service-code table the writers and readers share (the code's digits as section, key "Descricao"): the
// lines given, or else the file named, read once (Windows-1252 unless it is valid UTF-8).
class TabelaServicos {
public:
    void Carregar(bool SomenteSeNaoCarregado, const QString& Arquivo);
    // From the external text file when TabServicosExt, else from the lines.
    QString Descricao(const QString& Codigo, bool TabServicosExt);
    QStringList Linhas;

private:
    TabelaCidades FIni;
    bool FCarregado = false;
};

// "UF" and "Nome" of a city in the city table; empty when the table or the city is missing.
void BuscarUFNomeMunicipio(const TabelaCidades* Tabela, int Codigo, QString& UF, QString& Nome);

// The time zone of a city: its state's by the city table (the state of the IBGE code when the table has no
// line for it); the federal capital's when there is no city. What a municipality writes without offset is
// that zone's clock, whatever the machine's zone.
QTimeZone FusoDaCidade(const TabelaCidades* Tabela, int Codigo);

// A city's zone kept with the table and code it was looked up for: asked again for them, no lookup.
class FusoGuardado {
public:
    QTimeZone De(const TabelaCidades* Tabela, int Codigo) {
        if (!FPronto || FTabela != Tabela || FCodigo != Codigo)
            Definir(Tabela, Codigo, FusoDaCidade(Tabela, Codigo));
        return FFuso;
    }
    void Definir(const TabelaCidades* Tabela, int Codigo, const QTimeZone& AFuso) {
        FFuso = AFuso;
        FTabela = Tabela;
        FCodigo = Codigo;
        FPronto = true;
    }

private:
    QTimeZone FFuso;
    const TabelaCidades* FTabela = nullptr;
    int FCodigo = 0;
    bool FPronto = false;
};

// Whether the table gives exactly this address to one of the city's operations ("Pro"/"Hom" + operation), in
// the city's section or in the section of the city's provider. Links, namespaces and actions are not
// addresses a request goes to, and do not count. Answers the question "is this address the city's own?" that
// decides whether a plain-http service may be called.
bool EnderecoDaCidade(const TabelaCidades& Tabela, int CodigoMunicipio, const QString& Url);

// The same question of the table built into the program, whatever file the settings name.
bool EnderecoDaTabelaInterna(int CodigoMunicipio, const QString& Url);

// The city table as the program ships it (its built-in resource), read once. Never a user's file
// (IniServicos) nor the copy the settings hold: what it says about a city is the program's own word.
const TabelaCidades& TabelaCidadesDoPrograma();

// The plain-http service addresses the table gives the city: under the city's own section and under the
// section of the provider it names for the city. Namespaces, SOAP actions and the links that show a note
// in a browser are no service addresses.
QStringList EnderecosHttpDaCidade(const TabelaCidades& Tabela, int CodigoMunicipio);

// Whether an http address is one of those (same host and port: a provider may add its path to the base the
// table gives). The NFS-e transport asks this of the program's own table before a credential or the client
// certificate goes over http; an address from anywhere else (a user's table, an answer's link, a
// redirect) is not the table's own.
bool EnderecoHttpDaTabela(const TabelaCidades& Tabela, int CodigoMunicipio, const QString& URL);

// Makes sure the settings hold the table text (WebServices.Params): kept when already set, else read from the
// file IniServicos names when it exists, else the built-in table. A relative IniServicos is taken from the
// program's folder, never from the working directory. The table used is reported through Log.
void carregarTabelaCidades(TConfiguracoes& Conf, const std::function<void(const QString&)>& Log);

} // namespace talvex::nfse
