/*
 * Gives callers one place for text, document, date and network helpers, most of them passed
 * straight on to a single shared TUtils. The postal-code look-up, the wait and the record of the
 * main form have their own code here. The main form is shared state, common to all
 * TControllerUtils objects, and a change to it is announced through one static callback.
 */
#include "data/controller_utils.h"

#include "components/ruve_cep.h"
#include "data/tdm.h"
#include "data/utils.h"
#include "platform/base/ini_file.h"

#include <QElapsedTimer>
#include <QPointer>

namespace {

const TUtils& utils() {
    static const TUtils u;
    return u;
}

// A QPointer turns null when its object is destroyed, so MainForm() gives null and not a dangling
// pointer once the form is gone.
QPointer<QObject>& mainForm() {
    static QPointer<QObject> form;
    return form;
}

} // namespace

bool TControllerUtils::ValidaCPF(const QString& num) const {
    return utils().ValidaCPF(num);
}
bool TControllerUtils::ValidaCNPJ(const QString& num) const {
    return utils().ValidaCNPJ(num);
}
QString TControllerUtils::FormataCPF(const QString& CPF) const {
    return utils().FormataCPF(CPF);
}
QString TControllerUtils::FormataCNPJ(const QString& CNPJ) const {
    return utils().FormataCNPJ(CNPJ);
}
QString TControllerUtils::RemoveChar(const QString& Texto) const {
    return utils().RemoveChar(Texto, QString());
}
QString TControllerUtils::RemoveCharValor(const QString& Texto) const {
    return utils().RemoveCharValor(Texto);
}
QString TControllerUtils::RemoveAcento(const QString& pText) const {
    return utils().RemoveAcento(pText);
}
QString TControllerUtils::MascaraTelefone(const QString& texto) const {
    return utils().MascaraTelefone(texto);
}
QString TControllerUtils::ValidaData(const QString& Data) const {
    return utils().ValidaData(Data);
}
QString TControllerUtils::DataPorExtenso(const QDate& data) const {
    return utils().DataPorExtenso(data);
}
QString TControllerUtils::Extenso(double valor) const {
    return utils().Extenso(valor);
}
bool TControllerUtils::InternetConectado() const {
    return utils().InternetConectado();
}
QString TControllerUtils::PathWithDelim(const QString& APath) const {
    return utils().PathWithDelim(APath);
}
QString TControllerUtils::MD5(const QString& texto) const {
    return utils().MD5(texto);
}

QStringList& TControllerUtils::SBreakApart(const QString& BaseString, const QString& BreakString,
                                           QStringList& StringList) const {
    return utils().sBreakApart(BaseString, BreakString, StringList);
}

QDateTime TControllerUtils::ObterDataHoraInternet(const QString& servidor, int timeoutMs) const {
    if (InternetConectado())
        return utils().ObterDataHoraInternet(servidor, timeoutMs);
    // Without a connection the result is the workstation's date at midnight: at 15:40 it still
    // says 00:00, so only the day can be used.
    return QDateTime(QDate::currentDate(), QTime(0, 0));
}

QMap<QString, QString> TControllerUtils::ConsultarCEP(const QString& aCEP, const QString& aURLServico) const {
    TRUVeCEP cep;
    if (dm) {
        // The workstation's postal-code service.
        cep.URL = dm->Ini->ReadString(QStringLiteral("SECAO"), QStringLiteral("URL_CEP"), cep.URL);
    }
    // Applied last so that the argument wins over the workstation's setting, which in turn wins
    // over the component's own default.
    if (!aURLServico.isEmpty())
        cep.URL = aURLServico;
    cep.WebService = TRUVeCEPWebService::wsViaCep;

    QMap<QString, QString> r;
    // Leaving here keeps Enderecos()[0] from being read when nothing was found; the caller gets an
    // empty map. Of several addresses only the first is used.
    if (cep.BuscarPorCEP(aCEP) == 0)
        return r;
    const TRUVeCEPEndereco& e = *cep.Enderecos()[0];
    r.insert(QStringLiteral("logradouro"), e.Tipo_Logradouro + u' ' + e.Logradouro);
    r.insert(QStringLiteral("complemento"), e.Complemento);
    r.insert(QStringLiteral("bairro"), e.Bairro);
    r.insert(QStringLiteral("codcidade"), e.CodigoIBGE);
    r.insert(QStringLiteral("cidade"), e.Municipio);
    r.insert(QStringLiteral("uf"), e.UF);
    return r;
}

void TControllerUtils::Delay(unsigned int MSec) const {
    QElapsedTimer clock;
    clock.start();
    // The loop holds the calling thread for the whole time and handles no events, so a window on
    // that thread does not repaint meanwhile. With MSec = 0 it ends at once.
    while (clock.elapsed() < qint64(MSec)) {
    }
}

// One handler serves the whole program; assigning another replaces it, and an empty one is
// skipped.
std::function<void(QObject*, QObject*)> TControllerUtils::OnMainFormChanged;

void TControllerUtils::SetMainForm(QObject* FormAtivo) const {
    QPointer<QObject>& current = mainForm();
    // Read before the new form is stored, or the callback would get the new form twice. It is null
    // when the earlier form has been destroyed. The callback runs after the store, so MainForm()
    // already gives the new form inside it.
    QObject* anterior = current.data();
    current = FormAtivo;
    if (OnMainFormChanged)
        OnMainFormChanged(anterior, FormAtivo);
}

QObject* TControllerUtils::MainForm() {
    return mainForm().data();
}
