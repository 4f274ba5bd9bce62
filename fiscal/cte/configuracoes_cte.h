#pragma once

// Settings of the CT-e component: the frame's groups with the document model and the layout version, the
// folders of documents, number voidings and events and the rules that build the folder of each saved file,
// all kept in the section "CTe".

#include "fiscal/cte/conversao_cte.h"
#include "fiscal/dfe/configuracoes_documento.h"

#include <QDateTime>
#include <QString>

// The model's code is 57 for the CT-e and the simplified CT-e, 64 for the GTV-e, 67 for the CT-e OS.
class TGeralConfCTe
    : public TGeralConf,
      public TModeloDaFamilia<RUVeCTeConversao::TModeloCTe, RUVeCTeConversao::TModeloCTe::moCTe,
                              &RUVeCTeConversao::ModeloCTeToStr> {
public:
    explicit TGeralConfCTe(TConfiguracoes* AOwner);
    void Assign(const TGeralConf& DeGeralConf) override;
    void GravarIni(TCustomIniFile& AIni) override;
    void LerIni(TCustomIniFile& AIni) override;

    RUVeCTeConversao::TVersaoCTe VersaoDF = RUVeCTeConversao::TVersaoCTe::ve400;
};

class TArquivosConfCTe : public TArquivosConfDaFamilia<TArquivosConfCTe> {
public:
    explicit TArquivosConfCTe(TConfiguracoes* AOwner);
    // The frame's rule, and a folder that cannot be made is an error naming it: a file saved there later
    // would otherwise be lost without a word.
    QString GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ = QString(),
                    const QString& IE = QString(), const QDateTime& Data = QDateTime(),
                    const QString& ModeloDescr = QString()) override;

    // Modelo 0 takes the component's own kind; 57, 64 and 67 name theirs; any other number no literal.
    QString GetPathCTe(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString(),
                       const QString& IE = QString(), int Modelo = 0);
    QString GetPathInu(const QDateTime& Data = QDateTime(), const QString& CNPJ = QString(),
                       const QString& IE = QString());

    bool EmissaoPathCTe = false;
    bool SalvarApenasCTeProcessados = false;
    QString PathCTe;
    QString PathInu;

private:
    // The kind's folder name: the component's, or by the model of the settings when it names none.
    QString nomeModelo() const;
};

class TConfiguracoesCTe : public TConfiguracoesDocumento<TGeralConfCTe, TArquivosConfCTe> {
public:
    explicit TConfiguracoesCTe(TRUVeDFe* AOwner = nullptr);
};
