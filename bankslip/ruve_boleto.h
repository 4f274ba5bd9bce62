#pragma once

#include "bankslip/ruve_boleto_configuracoes.h"
#include "bankslip/ruve_boleto_retorno_ws.h"
#include "bankslip/ruve_boleto_types.h"
#include "bankslip/ruve_tipo_ocorrencia.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QThread>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class TRUVeBanco;
class TRUVeBoletoFCClass;
class TRUVeCedente;
class TRUVeMail;
class TRUVeTitulo;
class TListadeBoletos;

struct TRUVeOcorrenciaRemessa {
    TRUVeTipoOcorrencia Tipo;
    QString Descricao;
};
struct TRUVeOcorrenciaRetorno {
    TRUVeTipoOcorrencia Tipo;
    QString Descricao;
};
using TRUVeOcorrenciasRemessa = std::vector<TRUVeOcorrenciaRemessa>;
using TRUVeOcorrenciasRetorno = std::vector<TRUVeOcorrenciaRetorno>;

// The bank-slip component: owns the bank selector, the assignor and the titles.
class TRUVeBoleto {
public:
    TRUVeBoleto();
    ~TRUVeBoleto();
    TRUVeBoleto(const TRUVeBoleto&) = delete;
    TRUVeBoleto& operator=(const TRUVeBoleto&) = delete;

    TRUVeBanco* Banco() const { return m_banco.get(); }
    TRUVeCedente* Cedente() const { return m_cedente.get(); }
    talvex::bankslip::TConfiguracoes& Configuracoes() { return m_configuracoes; }
    TListadeBoletos& ListadeBoletos() { return *m_listadeBoletos; }

    TRUVeBoletoFCClass* RUVeBoletoFC() const { return m_boletoFC; }
    // Links the print component back to this one and unlinks the one linked before.
    void SetRUVeBoletoFC(TRUVeBoletoFCClass* value);

    // The mail component the slips go out with; not owned, the program unlinks it before freeing it.
    TRUVeMail* MAIL = nullptr;

    TRUVeLayoutRemessa LayoutRemessa = TRUVeLayoutRemessa::c400;
    QString DirArqRemessa;
    // Empty: the bank layout computes the name. Only the base name is used, inside DirArqRemessa.
    QString NomeArqRemessa;
    QString PrefixArqRemessa;
    QString DirArqRetorno;
    QString NomeArqRetorno;
    int NumeroArquivo = 0;
    QDate DataArquivo;
    QDate DataCreditoLanc;
    bool LeCedenteRetorno = false;
    bool LerNossoNumeroCompleto = false;
    bool RemoveAcentosArqRemessa = false;
    bool ImprimirMensagemPadrao = true;
    bool Homologacao = false;
    QString KeySoftwareHouse;

    // The clock of file dates and times and of the titles' processing time, replaceable so that files can be
    // compared byte for byte. To the second: the titles of one file, made within the same second, share it.
    std::function<QDateTime()> Now = [] { return RelogioDoSistema(); };
    static QDateTime RelogioDoSistema();

    // The pause between groups of titles sent to a bank API, replaceable so that tests do not wait. It lets
    // the thread's windows paint while it waits (input waits until the send ends).
    std::function<void(int AMilissegundos)> Aguardar = [](int ms) { AguardarPintando(ms); };
    static void AguardarPintando(int AMilissegundos);
    // Before each title a bank API is sent, with its index in the list and the list's size, so that a screen
    // shows which title is going out.
    std::function<void(int AIndice, int ATotal)> OnEnviarTitulo;

    // The application's token hooks of the bank APIs: supply a stored token first, supply one when none is
    // valid, and learn the token now held (to store it, protected).
    std::function<void(QString& AToken, QDateTime& AValidadeToken)> OnAntesAutenticar;
    std::function<void(QString& AToken, QDateTime& AValidadeToken)> OnPrecisaAutenticar;
    std::function<void(const QString& AToken, const QDateTime& AValidadeToken)> OnDepoisAutenticar;

    // Registers, changes, settles or queries the titles at the bank's API (list query by the filter when
    // the list is empty); the result is false when any title was refused. Built with the web services.
    bool Enviar();
    // A new access token of the bank's API.
    bool GerarTokenAutenticacao(QString& AToken, QDateTime& AValidadeToken);

    // After every change of the collection type, with the selector as sender.
    std::function<void(TRUVeBanco* Sender)> OnQuandoAlterarBanco;

    TRUVeTitulo* CriarTituloNaLista();

    // The collection type of a bank number found in a return file; the wallet tells apart the types of 637
    // and 643 and must then be an integer.
    TRUVeTipoCobranca GetTipoCobranca(int NumeroBanco, const QString& Carteira = QString());

    // All remittance commands (or return events) with their fixed descriptions, whatever the bank.
    TRUVeOcorrenciasRemessa GetOcorrenciasRemessa() const;
    TRUVeOcorrenciasRetorno GetOcorrenciasRetorno() const;

    // Printing and export through the linked print component, after the mandatory checks. The indexed forms
    // print one title and put the print component's individual index back, also on failure.
    void Imprimir();
    void Imprimir(int AIndice);
    void Imprimir(QIODevice& AStream);
    void Imprimir(int AIndice, QIODevice& AStream);
    QString GerarPDF();
    QString GerarPDF(int AIndex);
    void GerarPDF(QIODevice& AStream);
    void GerarPDF(int AIndex, QIODevice& AStream);
    void GerarHTML();
    void GerarJPG();

    // Mails the slips as PDF (or HTML) to the addresses of sPara, separated by ";" or ",".
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                     bool EnviaPDF, const QStringList& sCC = {}, const QStringList& Anexos = {},
                     const QStringList& AReplyTo = {}, const QStringList& sBCC = {});

    // API results of a list query.
    TListaRUVeBoletoRetornoWS& ListaConsultaRetornoWeb() { return m_listaConsultaRetornoWeb; }
    TRUVeBoletoRetornoWS* CriarRetornoWebNaLista() { return m_listaConsultaRetornoWeb.New(); }
    int TotalListaRetornoWeb() const;
    TRUVeBoletoRetornoWS* GetListaRetornoWeb(int Indice);

    // Writes the remittance of all titles and returns its full name. Nothing is written when any record
    // fails.
    QString GerarRemessa(int NumeroRemessa);
    // The same content into the device; returns the name the file would have.
    QString GerarRemessaStream(int NumeroRemessa, QIODevice& Stream);

    // The standard instruction lines of the title (protest, negativation, rebate, discounts, interest, fine,
    // payment limit), appended when ImprimirMensagemPadrao is set.
    void AdicionarMensagensPadroes(TRUVeTitulo* Titulo, QStringList& AStringList);

    // Reads a return file, from the device when given, else NomeArqRetorno inside DirArqRetorno, and refills
    // the titles. A byte-order mark, CR LF or LF line ends and empty lines after the trailer are taken; a
    // CNAB 240 line that lost the blanks its record ends with, or carries blanks past position 240, is read
    // as the full line. Any other width, a line ending in CR alone, a record type the bank does not write, a
    // field that is not what its record says and a missing trailer refuse the whole file, naming line, field
    // and value: then nothing of it is kept, the titles, the file's number and dates and the assignor (with
    // LeCedenteRetorno) are as they were.
    void LerRetorno(QIODevice* AStream = nullptr);
    // Whether a return file is being read: values taken from it (a nosso número) are refused, not
    // mended.
    bool LendoRetorno() const { return m_lendoRetorno; }

    // The due date of a factor; with the reset, in the cycle that restarted at 1000 on 2025-02-22.
    static QDate CalcularVencimentoBoletoFatorParaData(unsigned int AFatorVencimento, bool AReset22Fev2025);

    // The selected bank's mandatory-data checks, in the order the bank-slip operations need them.
    void ChecarDadosObrigatorios();
    void NaoPermiteFiltroWSNenhum();

    // The INI text form of the setup and titles for other programs. The argument is the INI text itself or
    // the name of an INI file; true when a setup, title or query section was read. A failure stops reading
    // and keeps what was read before it. Dates are "dd/mm/yyyy", numbers take the decimal comma; secrets are
    // read protected or plain.
    bool LerArqIni(const QString& AIniBoletos);
    bool LerConfiguracao(const QString& AIniBoletos) { return LerArqIni(AIniBoletos); }
    // The setup (and, unless SomenteConfig, the titles) as INI text, over the keys of the named file when it
    // exists (not changed on disk); secrets written protected. The writer writes the keys the reader reads.
    QString GravarArqIni(const QString& DirIniRetorno, const QString& NomeArquivo,
                         bool SomenteConfig = false);
    // Saves the setup alone to NomeArquivo (reduced to its base name) inside DirIniRetorno.
    bool GravarConfiguracao(const QString& DirIniRetorno, const QString& NomeArquivo);

private:
    friend class TRUVeBoletoFCClass;
    // The lines of a return file of the given family, of full width already, from the header checks to the
    // bank's reader; `recusar` throws the refusal of a line.
    void LerRetornoLinhas(const QStringList& linhas, bool c240, const QString& nome,
                          const std::function<void(qsizetype, const QString&)>& recusar);
    // Each CNAB 240 detail's segment letter one the bank writes, in a title's order.
    void conferirSegmentosRetorno240(const QStringList& linhas,
                                     const std::function<void(qsizetype, const QString&)>& recusar);
    std::unique_ptr<TListadeBoletos> m_listadeBoletos;
    std::unique_ptr<TRUVeBanco> m_banco;
    std::unique_ptr<TRUVeCedente> m_cedente;
    talvex::bankslip::TConfiguracoes m_configuracoes;
    TListaRUVeBoletoRetornoWS m_listaConsultaRetornoWeb;
    TRUVeBoletoFCClass* m_boletoFC = nullptr;
    bool m_lendoRetorno = false;
    // The text of the last plain ASCII return file read, in which the lines handed to the bank's reader are
    // views: held while the titles read from it are, and its memory taken again by the next file. A reader
    // keeps the fields it reads (their copies), never a line as it was given.
    QString m_textoRetorno;
    // Its lines, whose list keeps its memory for the next file.
    QStringList m_linhasRetorno;

    TRUVeBoletoFCClass& printComponent() const;
    void imprimirIndividual(int indice, const std::function<void(TRUVeBoletoFCClass&)>& print);
};
