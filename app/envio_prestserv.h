#pragma once

class Tdm;

#include <QStringList>
#include <memory>

class QWidget;
class TCustomIniFile;
class TRUVeMail;

namespace talvex::services {
class IDialogoEmailOS;
}

namespace talvex::app {

// The document e-mail dialog on the ini section, its recipient list given, with the mail component it sends
// through.
std::unique_ptr<talvex::services::IDialogoEmailOS> DialogoEmailOS(TCustomIniFile& ini, TRUVeMail* mail,
                                                                  QWidget* dono, const QString& secao,
                                                                  const QStringList& enderecos);

// The rental order documents' printouts and their e-mail dialog.
void InstalarEnvioPrestServ(Tdm& modulo);

} // namespace talvex::app
