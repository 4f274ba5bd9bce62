#pragma once

#include "registers/frm_pessoa_campos.h"

#include <QWidget>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class TDataSource;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBLookupComboBox;
class TDBMemo;
class TDBNumericEdit;
class TDBQuery;

namespace talvex::sales {
class VendaDados;
}

// Keeps what is typed into the box in upper case, as the fiscal texts are written.
using talvex::registers::MaiusculasAoDigitar;

// The pages "NFe - Nota Fiscal Eletrônica" and "Transporte" of the sale screen: the columns of the sale that
// its NF-e or NFC-e takes, the referenced keys of a return, the carrier and the volumes. The document itself
// is issued by the sales desk.
class TfrmVendaNFe : public QWidget {
    Q_OBJECT
public:
    TfrmVendaNFe(talvex::sales::VendaDados& venda, QWidget* parent = nullptr);
    ~TfrmVendaNFe() override;

    QWidget *pagNFe = nullptr, *pagTransporte = nullptr;
    TDBComboBox *cbxEntradaSaida = nullptr, *cbxFinalidade = nullptr, *cbxIndFinal = nullptr,
                *cbxIndIntermed = nullptr, *cbxIndPres = nullptr, *cbxEmitente = nullptr,
                *cbxFreteConta = nullptr;
    TDBLookupComboBox *cbxIntermediador = nullptr, *cbxTransportadora = nullptr;
    // "Natureza da Operação:": the CFOP chosen by its description (placed in the screen's header).
    TDBLookupComboBox* cbxNatureza = nullptr;
    TDBEdit *edtStatusNF = nullptr, *edtStatusNFRec = nullptr, *edtDataEmail = nullptr,
            *edtCodTransp = nullptr, *edtPlaca = nullptr, *edtUF = nullptr, *edtEspecie = nullptr,
            *edtMarca = nullptr, *edtNumeracao = nullptr;
    TDBNumericEdit *edtQtde = nullptr, *edtPesoB = nullptr, *edtPesoL = nullptr;
    TDBMemo* memCodSaidaGrupo = nullptr;
    TDBGrid* grdRefChave = nullptr;
    QLineEdit* edtRefChave = nullptr;
    QPushButton *btnIncluirChave = nullptr, *btnExcluirChave = nullptr;

    // "Chave NFe Referenciada p/ devolução:": a key added to or removed from the sale being edited.
    void IncluirChave();
    void ExcluirChave();
    // Reloads the CFOP, intermediary and carrier lists.
    void Atualizar();
    // The keys are edited only while the sale is.
    void AtualizarEstado();

private:
    void montarNFe();
    void montarTransporte();
    talvex::sales::VendaDados& m_venda;
    std::unique_ptr<TDBQuery> m_intermediadores, m_transportadoras, m_cfops;
    std::unique_ptr<TDataSource> m_fonteIntermediadores, m_fonteTransportadoras, m_fonteCfops,
        m_fonteRefChave;
};
