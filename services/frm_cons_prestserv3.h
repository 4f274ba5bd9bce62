#pragma once

#include "registers/escolha_destino.h"
#include "services/frm_cons_prestserv.h"

class Tfrmprestserv3;

// "ServiçosL3": the standard list of orders over the animal-care document docked in its "Cadastro" tab; the
// vehicle filters read as the animal's sex ("Sexo do Animal:") and name ("Nome do Animal:"). The customer
// picker's choice reaches the docked document.
class Tfrmconsprestserv3 : public Tfrmconsprestserv, public talvex::registers::DestinoEscolha {
    Q_OBJECT
public:
    Tfrmconsprestserv3(TDBConnection& base, const talvex::services::SessaoServicos& sessao,
                       QWidget* parent = nullptr);
    ~Tfrmconsprestserv3() override;

    Tfrmprestserv3& Documento();

    bool ReceberClientes(const QString& aba,
                         const QList<talvex::registers::ClienteEscolhido>& clientes) override;
};
