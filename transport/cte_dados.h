#pragma once

#include "transport/mdfe_dados.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TCustomIniFile;
class TDataSet;
class TDataSource;
class TDBConnection;
class TDBQuery;
class TModeloDAOCTE;
class TModeloDAOPessoa;
class TModeloDAORecebimentos;

namespace talvex::transport {

// The choices of the header's lists, stored as shown.
const QStringList& SituacoesICMS();
const QStringList& TiposDemaisDoc();
const QStringList& UnidadesCarga();

// The bill of lading being prepared: the header row with its parties, the documents it carries (NF-e and
// earlier CT-e), value components, cargo quantities, vehicles, other documents and instalments, the lists
// they are picked from, and the rules of saving, numbering, recomputing, importing and deleting. Everything
// runs in the transaction of the connection handed in (the screen's), which a save commits and a cancel rolls
// back.
class CteDados {
public:
    // empresa: the issuing company's row (its CNPJ refuses importing the company's own NF-e); ini and cnpj:
    // the company settings (the ICMS default of a new CT-e, the import folder).
    CteDados(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini, const QString& cnpj,
             const QString& usuario);
    ~CteDados();
    CteDados(const CteDados&) = delete;
    CteDados& operator=(const CteDados&) = delete;

    TDBConnection& Conexao() const { return m_conexao; }
    TModeloDAOCTE& DAO() const { return *m_dao; }
    const TDataSet& Empresa() const { return m_empresa; }
    TCustomIniFile& Ini() const { return m_ini; }
    const QString& CNPJ() const { return m_cnpj; }

    TDBQuery& Cabecalho() const { return *m_cabecalho; }
    TDBQuery& Documentos() const { return *m_documentos; }
    TDBQuery& Componentes() const { return *m_componentes; }
    TDBQuery& Quantidades() const { return *m_quantidades; }
    TDBQuery& VeiculosCTe() const { return *m_veiculosCTe; }
    TDBQuery& DemaisDoc() const { return *m_demaisDoc; }
    TDBQuery& Parcelas() const { return *m_parcelas; }
    TDBQuery& Veiculos() const { return *m_veiculos; }
    TDBQuery& Condutores() const { return *m_condutores; }
    TDBQuery& Cidades() const { return *m_cidades; }
    TDBQuery& Clientes() const { return *m_clientes; }
    TDBQuery& CFOP() const { return *m_cfop; }
    TDBQuery& FormasPagto() const { return *m_formas; }
    TDBQuery& Departamentos() const { return *m_deptos; }
    TDBQuery& Lista() const { return *m_lista; }
    TDataSource *DSCabecalho, *DSDocumentos, *DSComponentes, *DSQuantidades, *DSVeiculosCTe, *DSDemaisDoc,
        *DSParcelas, *DSVeiculos, *DSCondutores, *DSCidades, *DSClientes, *DSCFOP, *DSFormasPagto,
        *DSDepartamentos, *DSLista;

    // The CT-e of the key into the header (none when it does not exist), with its detail rows.
    void AbrirCTe(int codCTe);
    bool LocalizarPorCodigo(int codCTe);
    // The first (-2), prior (-1), next (1) or last (2) CT-e by key, while browsing.
    void Navegar(int passo);
    int CodCTe() const; // 0 without a header row
    bool Editando() const;
    bool Inserindo() const;

    void Incluir();
    void Alterar();
    // The missing header fields, one line each, in the order they are asked; empty when complete.
    QStringList ValidarCabecalho() const;
    // Number (when empty, the next one under the lock), stamp, post and commit; the header then browses.
    // Raises ERegistroInvalido for an incomplete header, the database error otherwise (rolled back).
    void Salvar();
    // Keeps the header in edit after saving it: what a detail row added to a new header needs.
    void SalvarEContinuar();
    // Drops every change since the last commit, detail rows included.
    void Cancelar();
    // The CT-e with every row of it (instalments reversed first), in one transaction; an authorised or
    // cancelled one is refused. A failure rolls all of it back and raises.
    void Excluir();

    // Before a detail row is started: the header must be complete (a new header is saved and kept in edit).
    void PrepararDetalhe();
    // The current component or quantity row posted; an incomplete header is reported through AvisoCabecalho
    // and the row still posted. The totals then follow (a component keeps what was typed, a quantity too).
    void PostarComponente();
    void PostarQuantidade();
    std::function<void(const QStringList&)> AvisoCabecalho;
    // A deleted component or quantity row, then the totals.
    void ExcluirComponente();
    void ExcluirQuantidade();
    // The current document row deleted; the totals then follow the rows left.
    void ExcluirDocumento();
    // The sales the sales desk hands over (only while the header is edited); the totals add their weights and
    // values.
    int AdicionarVendas(const QList<int>& codVendas);
    // NF-e and CT-e files, routed by the key in their names; each unreadable or refused file is named and the
    // others still come in; the totals are recomputed after. progresso(n, total) before each file.
    ResultadoImportacao ImportarXML(const QStringList& arquivos,
                                    const std::function<void(int, int)>& progresso = {});
    // The folder the import dialog opens in.
    QString PastaImportacao() const;
    // The vehicle row of the plate picked from the vehicles.
    void DefinirVeiculo(const QString& placa);
    // The four steps: document sums, the "PESO" and "VOLUMES" quantities, the "Frete Peso" and "Ademe"
    // components, then the ICMS and totals; a step may be left out.
    void RecalcularTotais(bool quantidades = true, bool componentes = true);

    // "Calcular Parcelas": confirmar(question) answers the two questions; false when nothing was done.
    bool CalcularParcelas(const std::function<bool(const QString&)>& confirmar);

    // The search of the tab "Consulta" into Lista(): an empty date or a number of 0 does not filter;
    // each CT-e once, also one without documents.
    void PesquisarLista(const QDate& inicial, const QDate& final, int numero);

private:
    void abrirDetalhes();
    void importarNFe(const QString& arquivo, ResultadoImportacao& r);
    void importarCTe(const QString& arquivo, ResultadoImportacao& r);
    // The defaults of the ICMS of a header that was still being inserted and has just been saved.
    void padroesICMS();
    bool cabecalhoCompletoPara(const QString& arquivo, ResultadoImportacao& r);
    void carimbarESalvar();
    void postarDetalhe(TDBQuery& q);
    void atualizarQuantidades();
    void atualizarComponentes();
    // The person whose CPF or CNPJ has these digits (punctuation of the stored one ignored); false when none.
    bool pessoaPorDocumento(const QString& documento, int& codCli, int& codCidade);
    void excluirParcelas();

    TDBConnection& m_conexao;
    const TDataSet& m_empresa;
    TCustomIniFile& m_ini;
    QString m_cnpj, m_usuario;
    std::unique_ptr<TModeloDAOCTE> m_dao;
    std::unique_ptr<TDBQuery> m_cabecalho, m_documentos, m_componentes, m_quantidades, m_veiculosCTe,
        m_demaisDoc, m_parcelas, m_veiculos, m_condutores, m_cidades, m_clientes, m_cfop, m_formas, m_deptos,
        m_lista, m_pessoa, m_pessoaUpdate, m_pessoaQuery, m_recebimentos, m_recQuery;
    std::unique_ptr<TDataSource> m_dsCabecalho, m_dsDocumentos, m_dsComponentes, m_dsQuantidades,
        m_dsVeiculosCTe, m_dsDemaisDoc, m_dsParcelas, m_dsVeiculos, m_dsCondutores, m_dsCidades, m_dsClientes,
        m_dsCFOP, m_dsFormasPagto, m_dsDepartamentos, m_dsLista;
    std::unique_ptr<TModeloDAOPessoa> FPessoaDAO;
    std::unique_ptr<TModeloDAORecebimentos> FModeloDAORecebimentos;
};

// Authorised (100) or cancelled (101): such a CT-e is neither deleted nor sent again.
bool CTeAutorizadoOuCancelado(const QString& statusRet);

} // namespace talvex::transport
