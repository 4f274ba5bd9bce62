#pragma once

// The NF-e of a purchase, return or adjustment that the company itself issues: filling, sending, querying
// by access key and recording what the authority answered on the purchase, with its stock and instalment
// effects. The window is a thin shell over this class.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

class NotaFiscal;
class TDBConnection;
class TRUVeNFe;

namespace talvex::fiscal {

// What the NF-e window needs of the purchase screen behind it.
class CompraNFe {
public:
    virtual ~CompraNFe() = default;
    // The purchase the window was opened for.
    virtual int CodCompra() const = 0;
    // Re-opens another purchase with its items and instalments.
    virtual void VinculaCodCompra(int codCompra) = 0;
    // Fills one new document of the component's list from the purchase.
    virtual void PreencherNFeCompra(TRUVeNFe& nfe, NotaFiscal& nota) = 0;
    // The screen's product data access: stock control and physical stock moves.
    virtual bool ControlarEstoque(int codProd) = 0;
    virtual void AtualizarEstoque(int codProd, double qtde, bool soma) = 0;
};

// One answer of the authority, as recorded on the purchase.
struct RespostaNFe {
    int cStat = 0;
    QString xMotivo, xMotivoLote, chave, protocolo, recibo;
    QDateTime dhRecbto;
    QStringList linhas; // the lines the window adds to its data memo
};

class NFeCompra {
public:
    // The connection is the data module's work connection; the user name goes into the LOG rows.
    NFeCompra(TDBConnection& conexao, TRUVeNFe& nfe, CompraNFe& compra, const QString& usuario);

    // The month folder of the purchase's NF-e date: "yyyymm/NFe".
    static QString PastaMesDe(const QDateTime& dataNF);
    QString PastaMes() const;
    QDateTime DataNF() const;
    // The characters "0" to "9" of the text, in order.
    static QString SomenteNumeros(const QString& texto);
    // The pieces between the delimiters, in order; a trailing delimiter gives a last, empty piece.
    static QStringList SepararTexto(const QString& texto, QChar delimitador);

    // Asked for a file when none is found where the component keeps it; empty when the operator cancels.
    std::function<QString(const QString& titulo, const QString& pasta)> EscolherArquivo;
    // The company setting that moves the stock when the NF-e is authorised.
    bool EstoqueNaAutorizacao = false;

    // Loads the NF-e XML of a key into the component's list (the list is emptied first); false when
    // nothing was loaded.
    bool CarregarXMLNFe(const QString& chave);

    RespostaNFe StatusServico();
    // Fills, sends, records the answer and commits; prints the DANFE as PDF only after the commit; queries
    // the key when the answer was neither an authorisation nor empty.
    RespostaNFe CriarEnviar();
    // Queries the loaded key and records the answer on the purchase of that key.
    RespostaNFe Consultar();
    // Writes the filled XML and returns its full name. An authorised, cancelled or voided purchase is
    // refused unless the session's role is a database superuser; its authorised file is never replaced.
    QString GerarNFe();
    // Sends a chosen XML of this purchase again.
    RespostaNFe CarregarXMLEnviar(const QString& arquivo);

    // The purchase's recorded status code ("100", "101", ...).
    QString StatusCompra(int codCompra) const;
    QString ChaveCompra(int codCompra) const;

private:
    bool superusuario() const;
    void imprimirPDF();
    void registrar(const RespostaNFe& r, int codCompra, bool comStatus, bool comLote);
    void efeitos(int codCompra, const QString& statusAnterior, int cStat);
    void estoque(int codCompra, bool soma);
    void excluirParcelas(int codCompra);
    void emTransacao(const std::function<void()>& trabalho);

    TDBConnection& m_con;
    TRUVeNFe& m_nfe;
    CompraNFe& m_compra;
    QString m_usuario;
};

} // namespace talvex::fiscal
