#pragma once

// The desk's operations on documents already issued: cancellation, correction letter, voiding of a range
// of numbers, DANFE printing and PDF, event printing and e-mail, voiding printout and the mail settings.
// The document e-mail and the mail settings are the road's tab's. Headless: questions and messages go through the dialog provider; the desk's issue road gives the sale's
// context, its saved XML, the query by key (which stores the new status and applies its effects) and the
// document's e-mail.

#include "sales/mesa_vendas.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class TRUVeNFe;
class TDBConnection;

namespace talvex::sales {

// What the operations need of the desk's issue road.
class EstradaOperacoesNFe {
public:
    virtual ~EstradaOperacoesNFe() = default;
    virtual TRUVeNFe& Componente() = 0;
    virtual TDBConnection& Conexao() = 0;
    virtual ModeloDFMesa ModeloDF() const = 0;
    // The digits of the issuing company's CPF/CNPJ field.
    virtual QString CPFCNPJEmpresaDigitos() const = 0;
    // Loads the sale and its context (customer, instalments, items, parameters).
    virtual void CarregarDadosSaida(int codVenda) = 0;
    // Loads the document's saved XML (and, with the flag, its event) into the component; false after the
    // locator has said why.
    virtual bool CarregarXMLDocumento(const QString& chave, const QString& ano, const QString& mes,
                                      bool comEvento) = 0;
    virtual QString CaminhoXML() const = 0;
    // Writes the sale's columns, applies the effects of its status change in the same transaction and
    // commits; a failure rolls back and raises.
    virtual void GravarColunasSaida(int codVenda, const QVariantMap& colunas) = 0;
    // Queries the authority for the sales and stores each answer with its effects.
    virtual void Consultar(const QList<int>& codigos) = 0;
    virtual void PreencherGradeDocumentos() = 0;
};

// The fiscal columns of a sale for the desk's model.
struct SaidaFiscal {
    int codVenda = 0;
    QString chave;  // digits only
    QString status; // the status column, trimmed
    QDate dataNF;
    QString nf;
    int idLoteCCe = 0;    // batches sent for the sale so far
    int nSeqEventoCCe = 0; // the last correction letter's sequence
};

class OperacoesNFe {
public:
    explicit OperacoesNFe(EstradaOperacoesNFe& estrada);

    // Reads the sale's fiscal columns; raises when the sale does not exist.
    SaidaFiscal LerSaida(int codVenda);

    // Authorised for the operations: "100", "150", and a "128" whose query has not settled it yet.
    static bool Autorizada(const QString& status);

    // A code of 0 means no row of the documents grid is current.
    void Cancelamento(int codVenda);
    void CartaCorrecao(int codVenda);
    void InutilizarNumeracao();
    void ImprimirDANFE(const QList<int>& codigos);
    void GerarPDF(const QList<int>& codigos);
    void ImprimirEvento(int codVenda);
    // The recipient list is proposed from: the selected entry, or the first one when none is (-1).
    void EnviarEmailEvento(int codVenda, const QStringList& destinatarios, int selecionado,
                           const QString& assunto, const QStringList& mensagem);
    void ImprimirInutilizacao();

    // True while a web-service call runs; the screen turns its web-service buttons off meanwhile.
    bool Ocupado() const { return m_ocupado; }
    std::function<void(bool ocupado)> AoMudarOcupado;

private:
    // Column names of the desk's model.
    QString colunaStatus() const;
    QString colunaChave() const;
    QString colunaMotivo() const;
    QString colunaData() const;
    QString colunaNumero() const;
    bool ehNFe() const { return m_estrada.ModeloDF() == ModeloDFMesa::moNFe; }
    QString palavraModelo() const;

    // Loads sale and context and locates the XML; false when not found.
    bool carregar(const SaidaFiscal& s, bool comEvento);
    void limparDocumentos();
    // Runs a web-service call with the busy flag raised.
    void chamada(const std::function<void()>& f);
    // What the cancellation and the correction letter check first: a grid row, the sale loaded and
    // authorised, its XML in the component.
    bool prepararEvento(int codVenda, SaidaFiscal& s);
    // Stores the cancellation batch's answer; returns the batch status.
    int armazenarCancelamento(int codVenda, const SaidaFiscal& s);
    bool pedirJustificativa(const QString& titulo, QString& justificativa);

    EstradaOperacoesNFe& m_estrada;
    bool m_ocupado = false;
};

} // namespace talvex::sales
