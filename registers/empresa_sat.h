#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TCustomIniFile;

namespace talvex::host {
class FamiliaSAT;
}

namespace talvex::registers {

// What the SAT commands take from the company register: the company's CNPJ digits and the software house's
// signature of the company row.
struct EmpresaSAT {
    QString CNPJ;
    QString AssinaturaSAT;
};

// The company register's "SAT/NFCe" page without its widgets: the settings applied to the data module's SAT
// driver as they change, and the commands of "Ativação". Commands raise ERUVeException with what failed;
// dialogs go through the facade; lines for the page's log come out through OnMemo.
class PaginaSATDados {
public:
    PaginaSATDados(talvex::host::FamiliaSAT& familia, TCustomIniFile& ini, EmpresaSAT empresa);

    std::function<void(const QString& linha)> OnMemo;
    // A code change the device took: the new code (already stored protected), for the page's field.
    std::function<void(const QString& codigo)> OnCodigoTrocado;

    // "Modelo SAT:": the driver's model afterwards (the old one when the driver refused, and then raises).
    int DefinirModelo(int posicao);
    // "Pág.Código:": whether the driver takes that code page as UTF-8.
    bool DefinirPaginaDeCodigo(int pagina);
    // "UTF8": the driver's resulting code page.
    int DefinirUTF8(bool utf8);
    // "Versão": the value set on the driver (and saved).
    double DefinirVersao(const QString& texto);
    // The number of the "Versão" text: "." or "," as decimal separator, only the last separator counting;
    // 0.07 for an empty or unreadable text.
    static double LerVersao(const QString& texto);
    // "Usar EscPOS" (true) or "Usar Fortes" (false): the driver's receipt printer.
    void UsarEscPOS(bool escPos);

    // "Ativação" shown: the driver initialised anew, the last log line for the memo.
    void MostrarAtivacao();

    void Ativar();
    void ComunicarCertificado();
    void AssociarAssinatura();
    void BloquearSAT();
    void DesbloquearSAT();
    void ConsultarSAT();
    void AtualizarSoftwareSAT();
    void ConsultarNumeroSessao();
    void LerXMLInterfaceRede();
    void ExtrairLogs();
    void TrocarCodigoDeAtivacao();
    void ConsultarStatusOperacional();

    // The file the "..." of "Arq.Log:" opens: the name within the program's data folder.
    static QString ArquivoLog(const QString& nome);

private:
    void memo(const QString& linha);
    talvex::host::FamiliaSAT& m_familia;
    TCustomIniFile& m_ini;
    EmpresaSAT m_empresa;
};

} // namespace talvex::registers
