#pragma once

#include <QList>
#include <QString>
#include <functional>

class TDataSet;
class TDataSource;
class TField;

enum class TDataSetState { dsInactive, dsBrowse, dsEdit, dsInsert, dsCalcFields };

enum class TDataEvent {
    deActiveChange,  // opened or closed
    deDataSetChange, // rows came, went or were reordered
    deDataSetScroll, // the cursor moved
    deRecordChange,  // the current record was reread or cancelled
    deFieldChange,   // one field of the current record changed
    deUpdateState,   // the state changed
    deUpdateRecord   // about to post: bound editors write their text into the fields
};

// Something that follows a dataset through a data source: a grid model, a bound editor, a detail dataset.
class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return m_source; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    bool Active() const;
    bool Editing() const;
    bool ReadOnly = false;
    // Puts the dataset in edit mode when the data source allows it; true when it is editing afterwards.
    bool Edit();

protected:
    friend class TDataSource;
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() {}
    virtual void DataSetScrolled() { DataSetChanged(); }
    virtual void RecordChanged(TField* field) {}
    virtual void EditingChanged() {}
    virtual void UpdateData() {}
    void notify(TDataEvent event, TField* field);

private:
    TDataSource* m_source = nullptr;
    bool m_editing = false;
};

// A link to one field, for bound editors. The field is found by name each time the dataset opens.
class TFieldDataLink : public TDataLink {
public:
    QString FieldName;
    TField* Field() const;
    bool Modified = false;

    std::function<void()> OnDataChange; // show the field's value
    std::function<void()> OnUpdateData; // write the editor's value into the field
    std::function<void()> OnEditingChange;
    std::function<void()> OnActiveChange;

    // The editor's text changed: edit the dataset and remember that the field is to be written.
    bool BeginChange();
    void UpdateRecord();

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled() override { DataSetChanged(); }
    void RecordChanged(TField* field) override;
    void EditingChanged() override;
    void UpdateData() override;
};

class TDataSource {
public:
    explicit TDataSource(TDataSet* dataSet = nullptr);
    ~TDataSource();
    TDataSource(const TDataSource&) = delete;
    TDataSource& operator=(const TDataSource&) = delete;

    TDataSet* DataSet() const { return m_dataSet; }
    void SetDataSet(TDataSet* dataSet);
    TDataSetState State() const;
    // Typing into a bound editor puts the dataset in edit mode.
    bool AutoEdit = true;
    bool Enabled = true;

    std::function<void(TDataSource&)> OnStateChange;
    std::function<void(TDataSource&, TField*)> OnDataChange;
    std::function<void(TDataSource&)> OnUpdateData;

    const QList<TDataLink*>& Links() const { return m_links; }

private:
    friend class TDataSet;
    friend class TDataLink;
    void notify(TDataEvent event, TField* field);
    void dataSetDestroyed();
    QList<TDataLink*> m_links;
    TDataSet* m_dataSet = nullptr;
    TDataSetState m_lastState = TDataSetState::dsInactive;
};
