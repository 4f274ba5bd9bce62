#pragma once

// The company's own NF-e of a purchase: the checks and the number before the NF-e window opens, the
// document the window fills from the purchase, and the purchase screen as the window sees it.

#include "fiscaltables/nfe_compra.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDBConnection;
class TDBQuery;
class TModeloDAOProduto;
class TNFe;

namespace talvex::commerce {

class CompraDados;

// The messages that stop the NF-e of the purchase, in order: every item's missing values, then the first of
// the supplier's, then the dates against the server's day. Empty when it may be issued.
QStringList PendenciasNFeCompra(TDBConnection& conexao, int codCompra, const QDate& hoje);

// The number of the purchase's NF-e: its own when it has one, else the next of the company's NF-e counter,
// the one the sales of the company draw from (model 55, series 1). `confirmar` is asked with the number;
// only on yes is a new number taken, and it is committed with the instalments' NF at once, nothing else of
// the connection (pending writes refuse it). 0 when not confirmed.
int NumerarNFeCompra(TDBConnection& conexao, int codCompra, int codEmpresa,
                     const std::function<bool(int numero)>& confirmar);

// What the window's settings give the filling.
struct EmissaoNFeCompra {
    int tpEmis = 0; // TRUVeTipoEmissao
    int tpAmb = 0;  // TRUVeTipoAmbiente
    QString crt;    // the issuer's regime code "1" to "4"
};

// Fills one document from the purchase as stored, with the company of codEmpresa. A purchase without a
// numeric code gets one from the cryptographic source, committed at once. Raises on a value that cannot be
// written (naming the column and its value); nothing is filled after it.
void PreencherNFeCompra(TDBConnection& conexao, int codCompra, int codEmpresa,
                        const EmissaoNFeCompra& emissao, TNFe& nfe);

// The purchase screen behind the NF-e window: the purchase it shows, the fill above, and the stock moves
// through the product data access on the window's connection.
class CompraNFeDaTela : public talvex::fiscal::CompraNFe {
public:
    CompraNFeDaTela(CompraDados& dados, TDBConnection& janela, const QString& crt);
    ~CompraNFeDaTela() override;
    int CodCompra() const override;
    void VinculaCodCompra(int codCompra) override;
    void PreencherNFeCompra(TRUVeNFe& nfe, NotaFiscal& nota) override;
    bool ControlarEstoque(int codProd) override;
    void AtualizarEstoque(int codProd, double qtde, bool soma) override;

private:
    CompraDados& m_dados;
    QString m_crt;
    int m_codCompra;
    std::unique_ptr<TDBQuery> m_consulta;
    std::unique_ptr<TModeloDAOProduto> m_produto;
};

} // namespace talvex::commerce
