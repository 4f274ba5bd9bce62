#pragma once

// The part of a family's component (NF-e, CT-e, MDF-e) that only the family's types tell apart: its settings,
// the status it reports, mail sent while the status says so, and its linked printout. `Config` is the
// family's settings class, `S` its status type, `kEmail` and `kOcioso` the statuses of sending mail and of
// rest, `Relatorio` the printout's class.

#include "fiscal/dfe/componente_util.h"
#include "fiscal/dfe/dfe_component.h"

#include <memory>

namespace talvex::dfe {

template <class Config, class S, S kEmail, S kOcioso, class Relatorio>
class ComponenteDaFamilia : public TRUVeDFe {
public:
    Config& Configuracoes() { return static_cast<Config&>(TRUVeDFe::Configuracoes()); }

    S Status() const { return FStatus; }
    // Fires OnStatusChange on a change only.
    void SetStatus(S AValue) { mudarStatus(FStatus, AValue, OnStatusChange); }

    // Mails through the frame, reporting kEmail meanwhile and kOcioso after, also on failure.
    bool EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem,
                     const QStringList& sCC = QStringList(), const QStringList& Anexos = QStringList(),
                     QIODevice* AStream = nullptr, const QString& NomeArq = QString(),
                     const QStringList& sReplyTo = QStringList(),
                     const QStringList& sBCC = QStringList()) override {
        return comStatus([this](S s) { SetStatus(s); }, kEmail, kOcioso,
                         [&] {
                             return TRUVeDFe::EnviarEmail(sPara, sAssunto, sMensagem, sCC, Anexos, AStream,
                                                          NomeArq, sReplyTo, sBCC);
                         });
    }

    // The linked printout, not owned; the link is kept on both sides (the family links it) and the printout
    // tells the component when it goes away.
    Relatorio* relatorioDaFamilia() const { return FRelatorio; }
    void Notification(const void* AComponent) override {
        TRUVeDFe::Notification(AComponent);
        esquecer(FRelatorio, AComponent);
    }
    // The printout as the message of its absence names it ("DACTE").
    virtual QString nomeDoRelatorio() = 0;
    // The linked printout; raises its absence as the family's `Excecao`.
    template <class Excecao> Relatorio& relatorioExigido() {
        if (!FRelatorio)
            throw Excecao(semRelatorio(nomeDoRelatorio()));
        return *FRelatorio;
    }

protected:
    std::unique_ptr<TConfiguracoes> CriarConfiguracoes() override { return std::make_unique<Config>(this); }

    Relatorio* FRelatorio = nullptr;

private:
    S FStatus = kOcioso;
};

} // namespace talvex::dfe
