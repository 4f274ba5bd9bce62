#pragma once

#include "transport/dados_dfe.h"

class TModeloDAOMDFE;

namespace talvex::transport {

// A document row's kind, from its access key: model "55" at positions 21-22 is an NF-e, anything else a CT-e.
bool ChaveDeNFe(const QString& chave);

// The manifest being prepared: the header row, its documents (NF-e and CT-e), trailers, states crossed,
// payment components and instalments, and the lists they are picked from; the rules of saving, numbering,
// importing and deleting of every transport document.
class MdfeDados : public DadosDFe {
public:
    // empresa: the issuing company's row (its CNPJ refuses importing the company's own NF-e, and numbers).
    MdfeDados(TDBConnection& conexao, const TDataSet& empresa, const QString& usuario);
    ~MdfeDados() override;

    TModeloDAOMDFE& DAO() const;

    TDBQuery& Reboques() const { return *m_reboques; }
    TDBQuery& Percurso() const { return *m_percurso; }
    TDBQuery& Componentes() const { return *m_componentes; }
    TDBQuery& Parcelas() const { return *m_parcelas; }
    TDataSource *DSReboques, *DSPercurso, *DSComponentes, *DSParcelas;

    // The manifest of the key into the header (none when it does not exist).
    void AbrirManifesto(int codMDFe) { Abrir(codMDFe); }
    int CodMDFe() const { return Codigo(); } // 0 without a header row

    QStringList ValidarCabecalho() const override;

    // A new document row: the header must be complete (a new header is saved first).
    void IncluirDocumento();
    // A trailer row for the plate picked from the vehicles.
    void DefinirReboque(const QString& placa);
    void RecalcularTotais();

private:
    void novoCabecalho(TDBQuery& h) override;
    void conferirCabecalho() const override;
    QString emitente() const override;
    int codigoAposCancelar(int cod) override;
    void prepararParaDocumentos() override;
    void vendaAdicionada(double peso, double total) override;
    void totaisDosDocumentos() override;
    // NF-e and CT-e files told apart by their root element (by the key in their names when they do not read
    // as XML); another document's file is named.
    void importarArquivo(const QString& arquivo, ResultadoImportacao& r) override;
    void importarNFe(const QString& arquivo, ResultadoImportacao& r);
    void importarCTe(const QString& arquivo, ResultadoImportacao& r);

    std::unique_ptr<TDBQuery> m_reboques, m_percurso, m_componentes, m_parcelas;
    std::unique_ptr<TDataSource> m_dsReboques, m_dsPercurso, m_dsComponentes, m_dsParcelas;
};

// Authorised (100), closed (132) or cancelled (101): such a manifest is neither deleted nor sent again.
bool ManifestoEncerradoOuAutorizado(const QString& statusRet);

} // namespace talvex::transport
