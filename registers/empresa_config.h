#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class TCustomIniFile;

namespace talvex::registers {

// How a setting is kept in the ini file.
enum class FormaConfig { Texto, Booleano, Inteiro, Lista, Estado, Decimal, Memo, Protegido };
// The chooser a text setting offers beside its field.
enum class SeletorConfig { Nenhum, Pasta, Fr3, LogoBmp, LogoImagem, Pfx };

// One setting: where it lives, its form and default, and the page field that edits it. A stem ending in
// "_" is per company (the CNPJ digits follow it); any other key is shared by the installation.
struct ChaveConfig {
    QString Id;         // unique name, also the object name of its field
    QStringList Secoes; // written to each; read from the last
    QString Chave;
    FormaConfig Forma = FormaConfig::Texto;
    QString Padrao; // "@Logs": the program's log folder; "@Schemas:<Id>": schemas of a version list
    QString Etapa;  // save step: Certificado, NFe, CTe, MDFe, NFSe, TEF, SAT, Impressoras
    QString Pagina; // page with its field; empty when another page owns it
    QString Aba;    // inner page
    QString Rotulo;
    QString Lista; // list name of Lista settings
    SeletorConfig Seletor = SeletorConfig::Nenhum;
    bool PorEmpresa() const { return Chave.endsWith(QLatin1Char('_')); }
};

// Every setting of the company register, in page and save order.
const std::vector<ChaveConfig>& ChavesConfig();
const ChaveConfig* AcharChaveConfig(const QString& id);
// The entries of a choice list, in the order of their stored positions.
QStringList ListaConfig(const QString& nome);
// What the settings page shows for an option of those lists: its value name in Portuguese ("teNormal" shows
// "Normal"); an option already in words as it is. The setting keeps the option's position.
QString TextoOpcaoConfig(const QString& opcao);

// The order in which the settings are loaded and saved.
QStringList EtapasCarga();
QStringList EtapasGravacao();

// The folders the Windows defaults become: logs under the program's data, schemas beside the program.
QString PastaLogsPadrao();
// The schema folder of a family's layout version ("CTe", "ve400"), as the build fills it beside the program:
// the layout in force in the family's folder ("Schemas/CTe/"), an earlier one the build ships in the
// subfolder of its package; a version the build does not ship names a folder of its own, which the validation
// reports as missing.
QString PastaSchemasPadrao(const QString& familia, const QString& versao);

// The register's settings: loaded from and written to the installation's ini file for one company (the
// digits of its CNPJ, fixed when the register opens).
class ConfigEmpresa {
public:
    ConfigEmpresa(TCustomIniFile& ini, const QString& cnpj);

    const QString& Sufixo() const { return m_sufixo; }
    QString NomeChave(const ChaveConfig& c) const;

    // Reads every setting, with the defaults of missing or unreadable values.
    void Carregar();
    void CarregarEtapa(const QString& etapa);
    // Writes the steps in order; a step that fails stops the sequence and raises its error. Each step done
    // is reported to AposEtapa (the component reconfiguration hangs there).
    void Gravar();
    void GravarEtapa(const QString& etapa);
    // The certificate file of the page opened with the page's password: raises, in Portuguese and naming the
    // file, when it is missing, is no A1 certificate or the password does not open it. No file set (a token
    // or a store certificate by serial number) passes.
    void ConferirCertificado() const;
    std::function<void(const QString& etapa)> AposEtapa;

    QVariant Valor(const QString& id) const { return m_valores.value(id); }
    QString Texto(const QString& id) const { return m_valores.value(id).toString(); }
    // A list position below zero (nothing chosen) keeps the stored value.
    void SetValor(const QString& id, const QVariant& valor);

    // The port of the WhatsApp gateway, written by the company record save.
    QString PortaWhatsApp();
    void GravarPortaWhatsApp(const QString& porta);

private:
    QVariant ler(const ChaveConfig& c);
    void gravar(const ChaveConfig& c);
    QString padrao(const ChaveConfig& c) const;

    TCustomIniFile& m_ini;
    QString m_sufixo;
    QHash<QString, QVariant> m_valores;
};

} // namespace talvex::registers
