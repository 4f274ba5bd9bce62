#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <vector>

class TDBConnection;

namespace talvex::data {

// How a company option is kept.
enum class FormaOpcao { Ligada, Texto, Inteiro };

// One company option: its name, its form and default, and the "CADEMP" column that stores it. An option that
// is another named setting at one of its values ("OPCAO_ORCAMENTO_L2" is "LAYOUT_ORCAMENTO" 2) names that
// column and the value that turns it on.
struct OpcaoEmpresa {
    const char* Nome;
    FormaOpcao Forma;
    const char* Padrao;             // as text: "0"/"1", the number or the text
    const char* Coluna;             // null: the column of the option's own name
    int ValorLigada = 0;            // for an option kept as another setting's value
    const char* Escolhas = nullptr; // the values an option of a few takes, ";" between them
    QString ColunaDe() const { return QString::fromLatin1(Coluna ? Coluna : Nome); }
};

// Every company option, in one table: the upkeep adds their columns, the reader and the company register
// read and edit them through it.
const std::vector<OpcaoEmpresa>& OpcoesEmpresa();
const OpcaoEmpresa* AcharOpcaoEmpresa(const QString& nome);

// The columns of the options of their own, for older databases (idempotent).
QString SqlOpcoesEmpresa();

// The options of one company as stored; a missing company, column or value reads as the default.
class OpcoesDaEmpresa {
public:
    OpcoesDaEmpresa() = default;
    // The company of the code (the first company for 0 or an unknown code).
    static OpcoesDaEmpresa Ler(TDBConnection& conexao, int codEmpresa);
    // The company of the CNPJ, as typed or with its punctuation; the defaults when none has it.
    static OpcoesDaEmpresa LerPorCNPJ(TDBConnection& conexao, const QString& cnpj);

    bool Ligada(const QString& nome) const;
    QString Texto(const QString& nome) const;
    int Inteiro(const QString& nome) const;

private:
    static OpcoesDaEmpresa deLinha(TDBConnection& conexao, const QString& where, const QVariantMap& p);
    QHash<QString, QVariant> m_valores; // by option name; missing: default
};

} // namespace talvex::data
