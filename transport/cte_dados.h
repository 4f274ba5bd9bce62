#pragma once

#include "transport/dados_dfe.h"

class TCustomIniFile;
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
// they are picked from; the rules of every transport document, and those of recomputing and importing.
class CteDados : public DadosDFe {
public:
    // empresa: the issuing company's row (its CNPJ refuses importing the company's own NF-e); ini and cnpj:
    // the company settings (the ICMS default of a new CT-e, the import folder, the numbers).
    CteDados(TDBConnection& conexao, const TDataSet& empresa, TCustomIniFile& ini, const QString& cnpj,
             const QString& usuario);
    ~CteDados() override;

    TModeloDAOCTE& DAO() const;
    TCustomIniFile& Ini() const { return m_ini; }
    const QString& CNPJ() const { return m_cnpj; }

    TDBQuery& Componentes() const { return *m_componentes; }
    TDBQuery& Quantidades() const { return *m_quantidades; }
    TDBQuery& VeiculosCTe() const { return *m_veiculosCTe; }
    TDBQuery& DemaisDoc() const { return *m_demaisDoc; }
    TDBQuery& Parcelas() const { return *m_parcelas; }
    TDBQuery& CFOP() const { return *m_cfop; }
    TDBQuery& FormasPagto() const { return *m_formas; }
    TDBQuery& Departamentos() const { return *m_deptos; }
    TDataSource *DSComponentes, *DSQuantidades, *DSVeiculosCTe, *DSDemaisDoc, *DSParcelas, *DSCFOP,
        *DSFormasPagto, *DSDepartamentos;

    // The CT-e of the key into the header (none when it does not exist), with its detail rows.
    void AbrirCTe(int codCTe) { Abrir(codCTe); }
    int CodCTe() const { return Codigo(); } // 0 without a header row

    QStringList ValidarCabecalho() const override;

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
    // The folder the import dialog opens in.
    QString PastaImportacao() const;
    // The vehicle row of the plate picked from the vehicles.
    void DefinirVeiculo(const QString& placa);
    // The four steps: document sums, the "PESO" and "VOLUMES" quantities, the "Frete Peso" and "Ademe"
    // components, then the ICMS and totals; a step may be left out.
    void RecalcularTotais(bool quantidades = true, bool componentes = true);

    // "Calcular Parcelas": confirmar(question) answers the two questions; false when nothing was done.
    bool CalcularParcelas(const std::function<bool(const QString&)>& confirmar);

private:
    void novoCabecalho(TDBQuery& h) override;
    QString emitente() const override;
    // The instalments (reversed first) go with the CT-e.
    void apagarOutros(int cod) override;
    void prepararParaDocumentos() override;
    void totaisDosDocumentos() override;
    void totaisAposVendas() override;
    // NF-e and CT-e files routed by the key in their names.
    void importarArquivo(const QString& arquivo, ResultadoImportacao& r) override;
    void importarNFe(const QString& arquivo, ResultadoImportacao& r);
    void importarCTe(const QString& arquivo, ResultadoImportacao& r);
    // The defaults of the ICMS of a header that was still being inserted and has just been saved.
    void padroesICMS();
    void postarDetalhe(TDBQuery& q);
    // A component or quantity row deleted, then the totals but the steps left out.
    void excluirLinha(TDBQuery& q, bool quantidades, bool componentes);
    void atualizarQuantidades();
    void atualizarComponentes();
    // The person whose CPF or CNPJ has these digits (punctuation of the stored one ignored); false when none.
    bool pessoaPorDocumento(const QString& documento, int& codCli, int& codCidade);
    void excluirParcelas();

    TCustomIniFile& m_ini;
    QString m_cnpj;
    std::unique_ptr<TDBQuery> m_componentes, m_quantidades, m_veiculosCTe, m_demaisDoc, m_parcelas, m_cfop,
        m_formas, m_deptos, m_pessoa, m_pessoaUpdate, m_pessoaQuery, m_recebimentos, m_recQuery;
    std::unique_ptr<TDataSource> m_dsComponentes, m_dsQuantidades, m_dsVeiculosCTe, m_dsDemaisDoc,
        m_dsParcelas, m_dsCFOP, m_dsFormasPagto, m_dsDepartamentos;
    std::unique_ptr<TModeloDAOPessoa> FPessoaDAO;
    std::unique_ptr<TModeloDAORecebimentos> FModeloDAORecebimentos;
};

// Authorised (100) or cancelled (101): such a CT-e is neither deleted nor sent again.
bool CTeAutorizadoOuCancelado(const QString& statusRet);

} // namespace talvex::transport
