#pragma once

// The operations on an issued NF-e as the purchase's NF-e window runs them: the road over the purchase
// record (COMPRAS), its saved XML and event files and its query by access key, whose cancellation effects
// (stock, instalments and their entries) are the purchase NF-e's own.

#include "fiscaltables/operacoes_nfe.h"

#include <functional>

namespace talvex::fiscal {

class NFeCompra;
struct RespostaNFe;

class EstradaOperacoesCompra : public EstradaOperacoesNFe {
public:
    EstradaOperacoesCompra(NFeCompra& dados, TDBConnection& conexao, TRUVeNFe& nfe);

    TRUVeNFe& Componente() override { return m_nfe; }
    TDBConnection& Conexao() override { return m_con; }
    RUVeNFeConversao::TDFeModeloDF ModeloDF() const override;
    TabelaDocumentoNFe Tabela() const override;
    QString CPFCNPJEmpresaDigitos() const override { return CNPJEmpresa; }
    // The purchase screen behind the window holds the purchase open.
    void CarregarDados(int) override {}
    // The document from the month folder (or chosen); with the flag also the document-with-events file of
    // that folder, or a chosen event file.
    bool CarregarXMLDocumento(const QString& chave, const QString& ano, const QString& mes,
                              bool comEvento) override;
    QString CaminhoXML() const override { return m_caminhoXML; }
    void GravarColunas(int codigo, const QVariantMap& colunas) override;
    void Consultar(const QList<int>& codigos) override;
    bool MostrarResposta(const QString& retWS, const QString& retornoWS) override;

    // The company's CNPJ digits (the window's cnpjEmpresa), for the voiding.
    QString CNPJEmpresa;
    // The window shows each answer in its panes and each query's protocol and lines.
    std::function<void(const QString& retWS, const QString& retornoWS)> AoMostrarResposta;
    std::function<void(const RespostaNFe& resposta)> AoConsultar;

private:
    NFeCompra& m_dados;
    TDBConnection& m_con;
    TRUVeNFe& m_nfe;
    QString m_caminhoXML;
};

// Where the window's operations differ from the desk's: all six voiding prompts, the batch's code and
// protocol shown, the PDF folder not announced, the event taken from the month folder and mailed with its
// file, the cancellation's reason in STATUS_NF_REC only.
OpcoesOperacoesNFe OpcoesOperacoesCompra();

} // namespace talvex::fiscal
