#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDBConnection;
class TRUVeNFe;
class NotaFiscal;
enum class TRUVeTipoAmbiente;

namespace talvex::commerce {

enum class TOrigemImportacao { orEntrada, orCTE, orMDFE };

// What the import needs of the screen that drives it, passed in rather than read from it.
struct ParametrosImportacaoNFe {
    QString Usuario;
    int CodEmpresa = 0;
    // The company's NF-e environment: documents of the other environment are refused.
    TRUVeTipoAmbiente Ambiente{};
    // The product picker for a supplier item ("cProd - xProd"); the chosen CODPROD, 0 for none.
    std::function<int(const QString& cProdForn, const QString& xProdForn)> EscolherProduto;
    // Unit cost of an item: freight, quantity, unit price, item total, products total, item IPI, item ST.
    std::function<double(double, double, double, double, double, double, double)> CustoMedio;
    // Progress over the items of a document (done, total).
    std::function<void(int feitos, int total)> OnProgresso;
    // Called before each write with the step's name (the purchase save's steps, "fornecedor", "compra",
    // "item", "produto", "vinculo", "parcela").
    std::function<void(const QString& passo)> OnPasso;
};

// The supplier NF-e import: every document of a file is checked before anything is written (read through
// the NF-e reader, its signature bound to what was read, signed by the issuer, a protocol that is its own,
// authorised, of this environment and addressed to this company, not imported yet), then becomes a purchase
// with its supplier, items, products and payables, in a transaction of its own: whole or nothing.
class TImportaNFeXML {
public:
    TImportaNFeXML(const TDBConnection& base, TRUVeNFe& nfe, ParametrosImportacaoNFe parametros);
    ~TImportaNFeXML();
    TImportaNFeXML(const TImportaNFeXML&) = delete;
    TImportaNFeXML& operator=(const TImportaNFeXML&) = delete;

    TDBConnection& Conexao() { return *m_conexao; }

    bool ExisteEntrada(const QString& AChaveNFe, TOrigemImportacao AOrigemImportacao);
    // The refusal of the document at that position, empty when it may be imported. Avisos gets what could
    // not be checked (the signer's chain without configured authorities).
    QString Conferir(int itemsNFe);
    int CadastraFornecedor(int itemsNFe);
    void CadastraEntrada(int itemsNFe, int codForn, int codCompra);

    // Loads the file's text and imports each document in turn; a refused document shows its message and
    // stops the file. The purchases made, in order.
    QList<int> Importar(const QByteArray& arquivo);
    QStringList Avisos;

private:
    NotaFiscal& nota(int itemsNFe) const;
    void passo(const char* nome) const;
    int produtoDoItem(int itemsNFe, int det, int codForn);
    void gravarCompraDaNota(int itemsNFe, int codForn, int codCompra);
    void gravarItensDaNota(int itemsNFe, int codForn, int codCompra);
    void gravarParcelasDaNota(int itemsNFe, int codForn, int codCompra);

    std::shared_ptr<TDBConnection> m_conexao;
    TRUVeNFe& m_nfe;
    ParametrosImportacaoNFe m_p;
    QString m_cnpjEmpresa;
    QString m_opcaoPreco;
};

} // namespace talvex::commerce
