#pragma once

// Texts the NFC-e report layouts (80 mm roll and A4) take from a document: QR data and consultation
// address, number and series, money, the consumer's identification, the observations and the tax estimate.

#include "platform/base/currency.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

class TNFe;
class TRUVeDFe;
class TRUVeNFeDANFCEClass;

namespace talvex::nfe::danfce {

// The document's own QR data when it carries one, otherwise the NF-e component's; without a component
// the printout cannot go on.
QString DadosQRCode(const TNFe& ANFe, TRUVeDFe* AComponente);
// The document's consultation address, otherwise the component's for its state and environment.
QString URLConsulta(const TNFe& ANFe, TRUVeDFe* AComponente);

// The 44 digits of the access key.
QString ChaveDigitos(const TNFe& ANFe);
QString NumeroDocumento(const TNFe& ANFe, bool AFormatar);
QString Serie(const TNFe& ANFe);
// "1.234,50"; a negative amount "-1.234,50".
QString Dinheiro(Currency AValor);
// dd/mm/yyyy hh:nn:ss, whatever the process locale; empty for a null value.
QString DataHora(const QDateTime& AData);

enum class TipoConsumidor { Nenhum, Estrangeiro, CPF, CNPJ };
struct Consumidor {
    TipoConsumidor tipo = TipoConsumidor::Nenhum;
    QString documento; // formatted
    QString nome;
};
Consumidor IdentificarConsumidor(const TNFe& ANFe);
// "CONSUMIDOR NÃO IDENTIFICADO", or the kind of document, the document as the receipt shows it and the name.
QString TextoConsumidor(const Consumidor& AConsumidor);

// The consumer's address without the state: street, number, complement, district and city, each trimmed.
QString EnderecoConsumidor(const TNFe& ANFe);

// The taxpayer's observations (with ImprimeInfContr), the complementary information and the delivery
// place, one entry a line; line-break characters of the document become line breaks.
QStringList Observacoes(const TNFe& ANFe, const TRUVeNFeDANFCEClass& AConfig);

// The tax-estimate line of the roll receipt; empty when it does not print.
QString TextoTributosRecibo(const TNFe& ANFe, const TRUVeNFeDANFCEClass& AConfig);

// The first part followed by each further part that is not blank, after its separator; parts trimmed.
QString JuntarPresentes(const QString& AInicio, std::initializer_list<std::pair<QString, QString>> APartes);

// Line breaks of any platform as "\n".
QString Linhas(const QString& ATexto);

} // namespace talvex::nfe::danfce

class QIODevice;
class TRUVeDFeReport;
class TRUVeDFeDANFeReport;
namespace talvex::report {
class Report;
}

namespace talvex::nfe::danfce {

// The document given, otherwise the first of the NF-e component's list.
TNFe& DefinirNFe(TNFe* ANFe, TRUVeDFe* AComponente);
// The report as PDF into the stream, or into the file when there is no stream; the folder is made.
void GravarPDF(talvex::report::Report& ARelatorio, QIODevice* AStream, const QString& AArquivo,
               bool AMostrarStatus);
// Modal preview or straight to the printer, as the settings say.
void MostrarOuImprimir(talvex::report::Report& ARelatorio, const TRUVeDFeReport& AConfig);
// Each document of the NF-e component's list in turn, with the print object's individual-print position at
// it (one-based); the position is back at 0 (all) afterwards, also after a failure.
void ParaCadaDocumento(TRUVeDFeDANFeReport& ADanfe, const std::function<void(TNFe&)>& AImprimir);
// A prepared report to the printer or the preview, or as PDF into the stream or the file the callback
// names; the file written, empty otherwise.
QString Executar(talvex::report::Report& ARelatorio, const TRUVeDFeReport& AConfig, bool APDF,
                 QIODevice* AStream, const std::function<QString()>& AArquivo);
// The file name with its extension replaced by (or, without one, given) ".pdf".
QString ComExtensaoPDF(const QString& ANome);

} // namespace talvex::nfe::danfce
