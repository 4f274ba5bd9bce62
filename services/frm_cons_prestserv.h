#pragma once

#include "services/lista_servicos.h"

#include <functional>

// "Serviços": the list of the standard service orders. Its "Consulta" tab searches orders (also by vehicle,
// customer code and oil change) and rows across orders; its "Cadastro" tab holds the order document, created
// once. The list does not close over an order being edited.
class Tfrmconsprestserv : public TelaListaServicos {
    Q_OBJECT
public:
    Tfrmconsprestserv(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                      QWidget* parent = nullptr)
        : Tfrmconsprestserv(base, sessao, parent, {}) {}
    ~Tfrmconsprestserv() override;

    Tfrmprestserv& Documento() { return *m_documento; }

    bool Edit4Change() override;
    void Edit1Change();

    QLineEdit *Edit3 = nullptr, *Edit5 = nullptr, *Edit6 = nullptr, *Edit1 = nullptr, *Edit2 = nullptr;
    QCheckBox* CheckBoxTROCA_OLEO = nullptr;
    TDBGrid *DBGrid2 = nullptr, *DBGrid3 = nullptr;

protected:
    // Layout 3's list is this one over the document `documento` makes (none: the standard document).
    Tfrmconsprestserv(TDBConnection& base, const talvex::services::SessaoServicos& sessao, QWidget* parent,
                      const std::function<Tfrmprestserv*(QWidget* dono)>& documento);
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool PageControl1Change() override;

private:
    void linhaClicada(TDBGrid* grade);
};
