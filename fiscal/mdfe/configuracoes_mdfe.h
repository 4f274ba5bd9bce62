#pragma once

// Settings of the MDF-e component: the frame's groups with the layout version and the folders of documents
// and events, all kept in the section "MDFe".

#include "fiscal/dfe/configuracoes_documento.h"
#include "fiscal/mdfe/conversao_mdfe.h"
#include "fiscal/mdfe/mdfe_exceptions.h"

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

class TArquivosConfMDFe : public TArquivosConfDaFamilia<TArquivosConfMDFe, ERUVeMDFeException> {
public:
    explicit TArquivosConfMDFe(TConfiguracoes* AOwner);
    // The frame's rule, and a folder that cannot be made is an error naming it: a file saved there later
    // would otherwise be lost without a word.
    QString GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ = QString(),
                    const QString& IE = QString(), const QDateTime& Data = QDateTime(),
                    const QString& ModeloDescr = QString()) override;

    QString GetPathMDFe(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString(),
                        const QString& IE = QString());

    bool EmissaoPathMDFe = false;
    bool SalvarApenasMDFeProcessados = false;
    QString PathMDFe;
};

class TConfiguracoesMDFe : public TConfiguracoesDocumento<TGeralConfMDFe, TArquivosConfMDFe> {
public:
    explicit TConfiguracoesMDFe(TRUVeDFe* AOwner = nullptr);
};
