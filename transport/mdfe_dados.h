#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDataSet;
class TDataSource;
class TDBConnection;
class TDBQuery;
class TModeloDAOMDFE;

namespace talvex::transport {

// A document row's kind, from its access key: model "55" at positions 21-22 is an NF-e, anything else a CT-e.
bool ChaveDeNFe(const QString& chave);

// What an XML import did: the rows added, and one line per file left out (its name and the reason).
struct ResultadoImportacao {
    int Importados = 0;
    QStringList Avisos;
};

// The manifest being prepared: the header row, its documents (NF-e and CT-e), trailers, states crossed,
// payment components and instalments, and the lists they are picked from; the rules of saving, numbering,
// importing and deleting. Everything runs in the transaction of the connection handed in (the screen's),
// which a save commits and a cancel rolls back.
class MdfeDados {
public:
    // empresa: the issuing company's row (its CNPJ refuses importing the company's own NF-e).
    MdfeDados(TDBConnection& conexao, const TDataSet& empresa, const QString& usuario);
    ~MdfeDados();
    MdfeDados(const MdfeDados&) = delete;
    MdfeDados& operator=(const MdfeDados&) = delete;

    TDBConnection& Conexao() const { return m_conexao; }
    TModeloDAOMDFE& DAO() const { return *m_dao; }
    const TDataSet& Empresa() const { return m_empresa; }

    TDBQuery& Cabecalho() const;
    TDBQuery& Documentos() const;
    TDBQuery& Reboques() const;
    TDBQuery& Percurso() const;
    TDBQuery& Componentes() const;
    TDBQuery& Parcelas() const;
    TDBQuery& Veiculos() const;
    TDBQuery& Condutores() const;
    TDBQuery& Cidades() const;
    TDBQuery& Clientes() const;
    TDBQuery& Lista() const;
    TDataSource *DSCabecalho, *DSDocumentos, *DSReboques, *DSPercurso, *DSComponentes, *DSParcelas,
        *DSVeiculos, *DSCondutores, *DSCidades, *DSClientes, *DSLista;

    // The manifest of the key into the header (none when it does not exist).
    void AbrirManifesto(int codMDFe);
    // Quick search by internal key or by number; false when none matches (the header is then empty).
    bool LocalizarPorCodigo(int codMDFe);
    bool LocalizarPorNumero(int numero);
    // The first, prior, next or last manifest by key, while browsing.
    void Navegar(int passo);
    int CodMDFe() const; // 0 without a header row
    bool Editando() const;
    bool Inserindo() const;

    void Incluir();
    void Alterar();
    // The missing header fields, one line each, in the order they are asked; empty when complete.
    QStringList ValidarCabecalho() const;
    // Number (when empty, the next one under the lock), stamp, post and commit; the header then browses.
    // Raises ERegistroInvalido for an incomplete header, the database error otherwise (rolled back).
    void Salvar();
    // Keeps the header in edit after saving it: what a document row added to a new header needs.
    void SalvarEContinuar();
    // Drops every change since the last commit.
    void Cancelar();
    // The manifest with every row of it, in one transaction; an authorised, closed or cancelled one is
    // refused. A failure rolls all of it back and raises.
    void Excluir();

    // A new document row: the header must be complete (a new header is saved first).
    void IncluirDocumento();
    // The current document row deleted; the totals then follow the rows left.
    void ExcluirDocumento();
    // The sales the sales desk hands over (only while the header is edited); the totals add their weights
    // and values.
    int AdicionarVendas(const QList<int>& codVendas);
    // NF-e and CT-e files, told apart by their root element (by the key in their names when they do not read
    // as XML); each unreadable, refused or other document's file is named and the others still come in; the
    // totals are recomputed after. progresso(n, total) before each file.
    ResultadoImportacao ImportarXML(const QStringList& arquivos,
                                    const std::function<void(int, int)>& progresso = {});
    // A trailer row for the plate picked from the vehicles.
    void DefinirReboque(const QString& placa);
    void RecalcularTotais();

    // The list of the tab "Consulta": an empty date or a number of 0 does not filter.
    void PesquisarLista(const QDate& inicial, const QDate& final, int numero);

private:
    void abrirDetalhes();
    void importarNFe(const QString& arquivo, ResultadoImportacao& r);
    void importarCTe(const QString& arquivo, ResultadoImportacao& r);
    void novoDocumento(int numero, const QString& chave, double total, double peso, const QVariant& codVenda);
    // The header must be complete; a new one is saved and kept in edit.
    void prepararCabecalhoParaDocumento();
    void carimbarESalvar();

    TDBConnection& m_conexao;
    const TDataSet& m_empresa;
    QString m_usuario;
    std::unique_ptr<TModeloDAOMDFE> m_dao;
    std::unique_ptr<TDBQuery> m_cabecalho, m_documentos, m_reboques, m_percurso, m_componentes, m_parcelas,
        m_veiculos, m_condutores, m_cidades, m_clientes, m_lista;
    std::unique_ptr<TDataSource> m_dsCabecalho, m_dsDocumentos, m_dsReboques, m_dsPercurso, m_dsComponentes,
        m_dsParcelas, m_dsVeiculos, m_dsCondutores, m_dsCidades, m_dsClientes, m_dsLista;
};

// The first three characters of the status column, which the guards read.
QString CodigoStatus(const QString& statusRet);
// Authorised (100), closed (132) or cancelled (101): such a manifest is neither deleted nor sent again.
bool ManifestoEncerradoOuAutorizado(const QString& statusRet);

} // namespace talvex::transport
