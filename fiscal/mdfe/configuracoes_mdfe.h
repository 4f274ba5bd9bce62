#pragma once

// Settings of the MDF-e component: the frame's groups with the layout version and the folders of documents
// and events, all kept in the section "MDFe".

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/mdfe/conversao_mdfe.h"

#include <QDateTime>
#include <QString>

class TGeralConfMDFe : public TGeralConf {
public:
    explicit TGeralConfMDFe(TConfiguracoes* AOwner);
    void Assign(const TGeralConf& DeGeralConf) override;
    void GravarIni(TCustomIniFile& AIni) override;
    void LerIni(TCustomIniFile& AIni) override;

    RUVeMDFeConversao::TVersaoMDFe VersaoDF = RUVeMDFeConversao::TVersaoMDFe::ve300;
};

class TArquivosConfMDFe : public TArquivosConf {
public:
    explicit TArquivosConfMDFe(TConfiguracoes* AOwner);
    void Assign(const TArquivosConf& DeArquivosConf) override;
    void GravarIni(TCustomIniFile& AIni) override;
    void LerIni(TCustomIniFile& AIni) override;
    // The frame's rule, and a folder that cannot be made is an error naming it: a file saved there later
    // would otherwise be lost without a word.
    QString GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ = QString(),
                    const QString& IE = QString(), const QDateTime& Data = QDateTime(),
                    const QString& ModeloDescr = QString()) override;

    QString GetPathMDFe(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString(),
                        const QString& IE = QString());
    QString GetPathEvento(TRUVeTipoEvento tipoEvento, const QString& CNPJ = QString(),
                          const QString& IE = QString(), const QDateTime& Data = QDateTime());

    bool EmissaoPathMDFe = false;
    bool SalvarEvento = false;
    bool SalvarApenasMDFeProcessados = false;
    bool NormatizarMunicipios = false;
    QString PathMDFe;
    QString PathEvento;
    QString PathArquivoMunicipios;
};

class TConfiguracoesMDFe : public TConfiguracoes {
public:
    explicit TConfiguracoesMDFe(TRUVeDFe* AOwner = nullptr);

    std::unique_ptr<TGeralConf> CriarGeralConf() override;
    std::unique_ptr<TArquivosConf> CriarArquivosConf() override;

    // The groups with their MDF-e type; the base members hold the same objects.
    TGeralConfMDFe& Geral() const { return static_cast<TGeralConfMDFe&>(*TConfiguracoes::Geral); }
    TArquivosConfMDFe& Arquivos() const { return static_cast<TArquivosConfMDFe&>(*TConfiguracoes::Arquivos); }
    TWebServicesConf& WebServices() const { return *TConfiguracoes::WebServices; }
    TCertificadosConf& Certificados() const { return *TConfiguracoes::Certificados; }
    TRespTecConf& RespTec() const { return *TConfiguracoes::RespTec; }
};
