#pragma once

// The SAT device's own network settings, as the XML document (config) the device is configured with. The
// Wi-Fi key and the PPPoE and proxy passwords are the operator's: no alert shows them and the file is the
// owner's only.

#include "fiscal/dfe/xml_writer.h"
#include "fiscal/sat/conversao_sat.h"
#include "platform/xml/gerador.h"

#include <QByteArray>
#include <QString>

namespace talvex::sat {

class TRede {
public:
    TRede() { Clear(); }

    TTipoInterface tipoInter = TTipoInterface::infETHE;
    QString SSID;
    TSegSemFio seg = TSegSemFio::segNONE;
    QString codigo;
    TTipoLan tipoLan = TTipoLan::lanDHCP;
    QString lanIP, lanMask, lanGW, lanDNS1, lanDNS2;
    QString usuario, senha;
    int proxy = 0; // 0 none, 1 configured, 2 transparent
    QString proxy_ip;
    int proxy_porta = 0;
    QString proxy_user, proxy_senha;

    void Clear() { *this = TRede(false); }

    // The settings written as UTF-8 XML, indented.
    QByteArray AsXMLString() const;
    // Reads the text; one that cannot be read raises and leaves the settings as they were.
    void SetXMLString(const QByteArray& AValue);
    bool LoadFromFile(const QString& AFileName);
    bool SaveToFile(const QString& AFileName, bool ApenasTagsAplicacao = false) const;

private:
    explicit TRede(bool) {}
};

class TRedeW {
public:
    explicit TRedeW(const TRede& ARede) : FRede(ARede) {}
    ::TGerador& Gerador() { return FGerador; }
    const TRede& Rede() const { return FRede; }
    ::TGeradorOpcoes& Opcoes() { return FGerador.Opcoes(); }
    bool GerarXml();

private:
    const TRede& FRede;
    ::TGerador FGerador;
};

class TRedeR : public TRUVeXmlReader {
public:
    explicit TRedeR(TRede& ARede) : FRede(ARede) {}
    TRede& Rede() { return FRede; }
    bool LerXml() override;

private:
    TRede& FRede;
};

} // namespace talvex::sat
