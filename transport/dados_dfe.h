#pragma once

#include "transport/familia_dfe.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class TDataSet;
class TDataSource;
class TDBConnection;
class TDBQuery;

namespace talvex::transport {

class ModeloDAODFe;

// What an XML import did: the rows added, and one line per file left out (its name and the reason).
struct ResultadoImportacao {
    int Importados = 0;
    QStringList Avisos;
};

// The first three characters of the status column, which the guards read.
QString CodigoStatus(const QString& statusRet);

// A transport document being prepared (a bill of lading, a manifest): the header row of the family's table,
// the documents it carries, the detail rows the family adds, the lists they are picked from, and the rules
// of browsing, saving, numbering, deleting and searching. Everything runs in the transaction of the
// connection handed in (the screen's), which a save commits and a cancel rolls back.
class DadosDFe {
public:
    virtual ~DadosDFe();
    DadosDFe(const DadosDFe&) = delete;
    DadosDFe& operator=(const DadosDFe&) = delete;

    const FamiliaDFe& Familia() const { return m_familia; }
    TDBConnection& Conexao() const { return m_conexao; }
    ModeloDAODFe& DAODFe() const { return *m_dao; }
    const TDataSet& Empresa() const { return m_empresa; }

    TDBQuery& Cabecalho() const { return *m_cabecalho; }
    TDBQuery& Documentos() const { return *m_documentos; }
    TDBQuery& Veiculos() const { return *m_veiculos; }
    TDBQuery& Condutores() const { return *m_condutores; }
    TDBQuery& Cidades() const { return *m_cidades; }
    TDBQuery& Clientes() const { return *m_clientes; }
    TDBQuery& Lista() const { return *m_lista; }
    TDataSource *DSCabecalho = nullptr, *DSDocumentos = nullptr, *DSVeiculos = nullptr,
                *DSCondutores = nullptr, *DSCidades = nullptr, *DSClientes = nullptr, *DSLista = nullptr;

    // The document of the key into the header (none when it does not exist), with its detail rows.
    void Abrir(int cod);
    // The document of the key, while browsing, committed; false when there is none.
    bool LocalizarPorCodigo(int cod);
    // The key of the last document of the number, 0 when none has it.
    int CodigoPorNumero(int numero);
    // Quick search by number, while browsing; false when none matches (the header is then empty).
    bool LocalizarPorNumero(int numero);
    // The first (-2), prior (-1), next (1) or last (2) document by key, while browsing.
    void Navegar(int passo);
    int Codigo() const; // 0 without a header row
    bool Editando() const;
    bool Inserindo() const;

    void Incluir();
    void Alterar();
    // The missing header fields, one line each, in the order they are asked; empty when complete.
    virtual QStringList ValidarCabecalho() const = 0;
    // Number (when empty, the next one under the lock), stamp, post and commit; the header then browses.
    // Raises ERegistroInvalido for an incomplete header, the database error otherwise (rolled back).
    void Salvar();
    // Keeps the header in edit after saving it: what a detail row added to a new header needs.
    void SalvarEContinuar();
    // Drops every change since the last commit, detail rows included.
    void Cancelar();
    // The document with every row of it, in one transaction; one the authority holds, or may, is refused
    // (the database's guard, asked under the row's lock). A failure rolls all of it back and raises.
    void Excluir();

    // The current document row deleted; the totals then follow the rows left.
    void ExcluirDocumento();
    // The sales the sales desk hands over (only while the header is edited); the totals add their weights
    // and values.
    int AdicionarVendas(const QList<int>& codVendas);

    // The XML files of the documents carried (NF-e and CT-e, told apart as the family does); each
    // unreadable, refused or other document's file is named and the others still come in; the totals are
    // recomputed after. progresso(n, total) before each file. Only while the header is edited.
    ResultadoImportacao ImportarXML(const QStringList& arquivos,
                                    const std::function<void(int, int)>& progresso = {});

    // Before the document is built from the header: refused while edited or with no document.
    void ConferirParaGerar() const;
    // The numeric code of the access key: the key's, then the stored one; a document with neither gets a new
    // code, committed at once so that a send whose answer is lost is retried under the same key.
    int CodigoNumerico();

    // The search of the tab "Consulta" into Lista(): an empty date or a number of 0 does not filter.
    void PesquisarLista(const QDate& inicial, const QDate& final, int numero);

protected:
    // The datasets every family has: the header (saved into the family's table), its documents and the
    // vehicles, drivers, cities, people and search lists, the first three opened; clientes opens the people.
    DadosDFe(const FamiliaDFe& familia, TDBConnection& conexao, const TDataSet& empresa,
             const QString& usuario, std::unique_ptr<ModeloDAODFe> dao, const QString& clientes);

    // A detail dataset of the header: saved into tabela by chave, its rows those whose vinculo is the
    // header's key, in the order of ordem. Registered in the order they post, cancel and are deleted.
    void detalhe(TDBQuery& q, const char* tabela, const char* chave, const char* vinculo, const char* ordem);
    // The header's lookup columns of a city (its name, 40 characters, and its state) whose key is in chave.
    void cidadeDoCabecalho(const char* municipio, const char* uf, const char* chave);
    // The vehicle columns (plate, tare, capacities) a detail row shows of the vehicle whose key is in
    // colunaCodigo.
    void veiculoDaLinha(TDBQuery& q, const char* colunaCodigo);
    // The end of the family's set-up: the last document opened, the search run, committed.
    void abrirUltimo();
    // The detail rows of the header's current key reopened.
    void abrirDetalhes();

    // The defaults of a new header, once its key is given.
    virtual void novoCabecalho(TDBQuery& h) = 0;
    // What a save checks after the missing fields, before the number is drawn.
    virtual void conferirCabecalho() const {}
    // The digits of the CNPJ the number counter is kept for.
    virtual QString emitente() const = 0;
    // The rows a delete removes besides the detail rows whose link is the header's key.
    virtual void apagarOutros(int /*cod*/) {}
    // The key reopened after a cancel whose document was cod (0 without one).
    virtual int codigoAposCancelar(int cod);
    // The header complete before a document row comes in (a new one is saved and kept in edit); semEdicao
    // is said when the header is not edited.
    void prepararCabecalho(const QString& semEdicao);
    virtual void prepararParaDocumentos() = 0;
    // A sale's document added: what the header's totals do with it.
    virtual void vendaAdicionada(double /*peso*/, double /*total*/) {}
    // One file of an import.
    virtual void importarArquivo(const QString& arquivo, ResultadoImportacao& r) = 0;
    // The totals after the documents changed (deleted, imported, the sales added).
    virtual void totaisDosDocumentos() = 0;
    virtual void totaisAposVendas() {}
    // A document row posted: number, key, value, weight, and the sale and volumes when given.
    void novoDocumento(int numero, const QString& chave, double total, double peso, const QVariant& codVenda,
                       const QVariant& volumes = {});
    // The vehicle of the plate into the row being edited (its columns colunaCodigo and colunaPlaca); refused
    // naming the plate's column when the plate is not registered.
    void definirPlaca(TDBQuery& linha, const QString& placa, const char* colunaCodigo,
                      const char* colunaPlaca);
    // The header ready for a file's row: what the boxes hold taken in (lerCaixas), complete (the missing
    // fields named with the file, nullopt then) and a new one saved and kept in edit; whether it was new.
    std::optional<bool> cabecalhoParaImportar(const QString& arquivo, ResultadoImportacao& r, bool lerCaixas);

    const FamiliaDFe& m_familia;
    TDBConnection& m_conexao;
    const TDataSet& m_empresa;
    QString m_usuario;
    std::unique_ptr<ModeloDAODFe> m_dao;
    std::unique_ptr<TDBQuery> m_cabecalho, m_documentos, m_veiculos, m_condutores, m_cidades, m_clientes,
        m_lista;

private:
    struct Detalhe {
        TDBQuery* Consulta;
        const char *Tabela, *Vinculo, *Ordem;
    };
    void carimbarESalvar();
    QString nome(const char* n) const { return QString::fromLatin1(n); }

    QList<Detalhe> m_detalhes;
    std::unique_ptr<TDataSource> m_dsCabecalho, m_dsDocumentos, m_dsVeiculos, m_dsCondutores, m_dsCidades,
        m_dsClientes, m_dsLista;
};

} // namespace talvex::transport
