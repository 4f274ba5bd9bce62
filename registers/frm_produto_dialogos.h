#pragma once

#include <QDialog>

class QImage;
class QLabel;
class QPdfDocument;
class QPdfView;
class TDBGrid;
class TFrmProduto;

// "Estoque Localidade": picks the location of the stock row being inserted on the product register.
class TFrmConsultaEstoqueLocalidade : public QDialog {
    Q_OBJECT
public:
    // `produtos`: the open "Produtos" screen, or none.
    explicit TFrmConsultaEstoqueLocalidade(TFrmProduto* produtos, QWidget* parent = nullptr);
    TDBGrid* dbgLocalidade = nullptr;
    // Enter or a double click: the location goes into the row being inserted; closes in any case.
    void Selecionar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFrmProduto* m_produtos;
};

// The pricing option of the product-pricing row being inserted.
class TFrmProdPrec : public QDialog {
    Q_OBJECT
public:
    explicit TFrmProdPrec(TFrmProduto* produtos, QWidget* parent = nullptr);
    TDBGrid* dbgPrecificacao = nullptr;
    void Selecionar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFrmProduto* m_produtos;
};

// "Imagem": a picture, centred and scaled, enlarged or reduced by 100 pixels, printed.
class TFrmImagem : public QDialog {
    Q_OBJECT
public:
    explicit TFrmImagem(const QString& caminho, QWidget* parent = nullptr);
    QLabel* imgImagem = nullptr;
    QSize Tamanho;
    void Ampliar();
    void Reduzir();
    void Imprimir();

private:
    void mostrar();
    QPixmap m_original;
};

// The print dialog, then the picture at its natural size at the top-left corner of one page.
void ImprimirImagem(const QImage& imagem);
