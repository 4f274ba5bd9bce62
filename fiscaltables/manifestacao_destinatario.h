#pragma once

#include "fiscaltables/consultas_fiscais.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class TDBQuery;
class TRUVeNFe;

namespace talvex::fiscal {

// The NF-e documents addressed to the login company: the national distribution recorded in
// MANIFESTACAO_DESTINATARIO (with the complete documents saved in month folders), the recipient's
// manifestation events for chosen rows, and the files the DANFE is printed from. Headless, so that the
// tests drive it; the data module's NF-e component and work connection do the work.
class ManifestacaoDestinatario {
public:
    // On c's ZQManifestDest, work connection, company row and settings.
    explicit ManifestacaoDestinatario(const ConsultasFiscais& c) : m_c(c) {}

    // The entries of the event list, in the screen's order.
    enum Evento { Confirmacao = 0, Ciencia, Desconhecimento, NaoRealizada };
    static QString CodigoEvento(int evento); // "210200" ...; empty for none

    TDBQuery& Grade() const; // ZQManifestDest
    // filtroEvento: -1 every event, otherwise one of Evento.
    void ConsultarManifestacoes(const QDate& inicial, const QDate& final, int filtroEvento);
    // The largest NSU recorded (marker rows included), 0 for an empty table.
    qint64 MaiorNSU() const;

    struct Distribuicao {
        bool encontrados = false; // the service answered 138
        int documentos = 0, arquivos = 0;
    };
    // One request after the NSU; the complete documents go to pastaXML (empty: none saved). The work is
    // committed only when it all succeeded.
    Distribuicao Distribuir(const QString& ultimoNSU, const QString& pastaXML);
    void AtualizarSituacaoDFe(const QString& chave, int situacao);
    void GravarUltimoNSU(qint64 ultimoNSU);

    struct Manifestacao {
        bool enviado = false;
        int respondidos = 0;
        QStringList semResposta; // access keys the answer did not cover
    };
    // Sends the event for the rows of the bookmarks (in that order). For NaoRealizada, justificar is asked
    // per row and may cancel (false); a text under 15 characters raises, naming the rule. Nothing is sent
    // then, and no row changes.
    Manifestacao Manifestar(const QList<int>& bookmarks, int evento,
                            const std::function<bool(const QString& chave, QString& texto)>& justificar);

    // <pasta>/<yyyyMM>/<ddMMyyyy>_<issuer digits>_<protocol digits>-nfe.xml, creating the month folder (not
    // the chosen folder). Raises when the folder is empty or missing or a part gives no digits.
    static QString MontarNomeArquivoXML(const QString& pasta, const QString& cnpjcpf,
                                        const QString& protocolo, const QDateTime& emissao);

    QString LerCaminhoXML() const;
    void GravarCaminhoXML(const QString& caminho);

    // The current row's saved document into the component's list, printed and taken off again.
    void ImprimirDANFE(const QString& pastaXML);

    // The login company's CNPJ digits and its state's authority code.
    QString CNPJEmpresa() const;
    int UFEmpresa() const;

    TRUVeNFe& Componente() const;

private:
    ConsultasFiscais m_c;
};

} // namespace talvex::fiscal
